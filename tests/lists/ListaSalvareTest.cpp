// A list's saved results (stems, the opening question, header and rows files), saving and exporting the
// result, the calculated, stacked and coloured columns, the configuration commands of the list window, new
// versions and the columns of scheduled list jobs.
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "lists/Lista.h"
#include "lists/ListaConfigDlg.h"
#include "lists/ListaWnd.h"
#include "lists/ListeFP.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <memory>

// Checks how a list is saved, reopened, exported and reconfigured, driving it through its own
// methods and through clicks on its form. The first fixture works over a database connection: it
// fills the session globals, points the program folder at a folder named after the test and builds
// lists from a packed id and version. The second builds one list with a hand-made set of shown and
// hidden columns and needs no connection. Dialogs are answered by handlers queued on the harness
// before the call that opens them, in the order in which they will appear. Overrides in the test
// list record exports, configuration saves and regenerations, so the tests assert on what was
// requested.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class ListeProba : public TQlvListe
{
public:
    // Counts the menu rebuilds asked for through the global Liste, so a test can tell that adding
    // a menu action led to exactly one.
    int Ajustari = 0;
    void AdjustMenu(int) override { ++Ajustari; }
};

// A list that records what it hands to the export, the configuration store and the regeneration.
class ListaProba : public TQlvLista
{
public:
    using TQlvLista::TQlvLista;
    struct TExport
    {
        String Nume, Ext, Sep;
        // Not an argument of the export: it is a copy of the list's InclusivHeader at the moment
        // of the call, which is how the header rule of a list becomes visible to a test.
        bool Header;
    };
    std::vector<TExport> Exporturi;
    std::vector<String> Configurari;
    int Refaceri = 0;
    void DoExport(const String &N, const String &E, const String &S) override
    {
        Exporturi.push_back({N, E, S, InclusivHeader});
    }
    // Keeps the path it was given and writes nothing. An empty path stands for the configuration
    // of a computed list, a stem for the files beside a saved result. A test that needs the real
    // files has to call TQlvLista::SaveConfig by its qualified name.
    void SaveConfig(const String &Cale) override { Configurari.push_back(Cale); }
    void RefacereLista(bool) override { ++Refaceri; }
};

// Builds a plain column whose display name equals its field name. The numeric and date flags are
// what the editors filter on when they offer fields, so these are what the callers vary.
std::unique_ptr<TQlvListColumn> Coloana(const String &Field, bool Numeric, bool Date = false)
{
    auto c = std::make_unique<TQlvListColumn>();
    c->SetFieldName(Field);
    c->FDisplayName = Field;
    c->FNumericField = Numeric;
    c->FDateField = Date;
    c->SetType({ctStandard});
    return c;
}

class ListaSalvareDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // The text modules are created once and outlive the test: TearDown does not free them, and
        // the next SetUp finds Ml already set.
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        // Messages must come up as modal forms, because the tests read and answer them through the
        // harness. The old value is kept for TearDown, since the flag is global.
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // These session values end up in the stem of a saved result: the firm name and the subunit
        // name become folder levels, and subunit 3 gives the S3 at the end of the file name.
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        conn->VS.g_Subunitate = 3;
        conn->VS.g_denSubunitate = "Sediu central";
        conn->VS.g_DenFirmaPresc = "ALFA";
        g_AnLuna = new TAnLunaObj;
        // Set before SetLucru, so that it is already in force when the working month is assigned.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        // One folder per test, named after the test. It is emptied before use rather than after,
        // so files left by an earlier run cannot pass for saved results, and the last run's files
        // stay on disk.
        folder = ExtractFilePath(Application->ExeName()) + "salvare_" +
                 String(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
        RemoveFolderTree(folder);
        ForceDirectories(folder);
        platform::SetProgramFolder(folder);
        // Points at a member of the fixture, which is why TearDown clears the pointer without
        // deleting it.
        Liste = &liste;
    }
    void TearDown() override
    {
        // Stays null in a test that sets no constant, and deleting null does nothing. The globals
        // are taken down before the base fixture, while the connection they were built on is still
        // there.
        delete KConst;
        KConst = nullptr;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        Liste = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        MsgDlgUnattended = oldUnattended;
        Quelvar_DeskTopApp = false;
        Qlv32_MainSQLConnection = nullptr;
        DataFixture::TearDown();
    }
    // The firm's value of one of the saved-results constants, read by a fresh constants holder.
    void Constanta(int Cod, const String &Valoare)
    {
        conn->ExecSQL(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = %2").arg(Valoare).arg(Cod));
        conn->ExecSQL(QString("UPDATE constluna SET valafis = '%1' WHERE codconstluna = %2").arg(Valoare).arg(Cod));
        delete KConst;
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        KConst = new TKConst(nullptr, conn);
        Qlv_TestViews = old;
    }
    // Without a Sender, a temporary component carries the packed id and version to the constructor
    // and is gone when this returns. With a Sender, Ver is ignored, because the version then comes
    // from the sender's own tag. Tests that use the opening action later build the list
    // themselves, with an action that outlives it.
    std::unique_ptr<ListaProba> Lista(int32_t ID, int64_t Ver, TComponent *Sender = nullptr)
    {
        TComponent tag(nullptr);
        tag.SetTag(PackListTag(ID, Ver));
        return std::make_unique<ListaProba>(ID, Sender ? Sender : &tag, nullptr, false, false, conn);
    }
    // Queues the answer for the next modal form and must therefore be called before the step that
    // shows it. The text is written when the form appears, so the string has to live until then. A
    // message form gives its label and is closed with OK; another form gives its caption and is
    // closed with mrOk.
    void AnswerMessage(String *text)
    {
        h.ExpectModal(
            [this, text](TCustomForm &f)
            {
                if (auto *m = dynamic_cast<TMessageForm *>(&f))
                {
                    *text = m->MsgLAbel->Caption();
                    h.Click(m->BtnOk);
                }
                else
                {
                    *text = f.Caption();
                    f.SetModalResult(mrOk);
                }
            });
    }
    String Val(const String &sql) { return Scalar(conn, sql); }

    TQlvSQLConnection *conn = nullptr;
    Harness h;
    ListeProba liste;
    bool oldUnattended = false;
    String folder;
};

// ---- saved results ----

TEST_F(ListaSalvareDb, StemOfASavedResultIsMadeUnderItsBaseFolder)
{
    Constanta(8701, folder + "Liste");
    {
        auto l = Lista(101, 2);
        // The parts are base, firm, subunit and file name. The space in "Sediu central" becomes an
        // underscore, and list 101, version 2, subunit 3 give ID101V2S3. Asking for the stem also
        // creates the folders, as the next check shows.
        EXPECT_EQ(l->CaleSalvare("CaleListeLocale"), folder + "Liste\\ALFA\\Sediu_central\\ID101V2S3");
        EXPECT_TRUE(DirectoryExists(folder + "Liste/ALFA/Sediu_central"));
        // an unset common folder gives no stem
        EXPECT_EQ(l->CaleSalvare("CaleListeComune"), "");
    }
    // names from the database cannot split into more folders or climb out of the base
    conn->VS.g_DenFirmaPresc = "..";
    conn->VS.g_denSubunitate = "x/../..\\y";
    auto l = Lista(101, 2);
    const String stem = l->CaleSalvare("CaleListeLocale");
    // A name that is just ".." becomes "_". Inside a longer name the dots may stay, because both
    // kinds of slash are replaced: "x/../..\y" turns into the single folder name "x_.._.._y".
    EXPECT_EQ(stem, folder + "Liste\\_\\x_.._.._y\\ID101V2S3");
    EXPECT_TRUE(DirectoryExists(folder + "Liste/_/x_.._.._y"));
}

TEST_F(ListaSalvareDb, AskingWhatToOpenOffersOnlyTheSavedResultsThatExist)
{
    Constanta(8701, folder + "L");
    Constanta(8702, folder + "C");
    // With 4 the list asks what to open, provided that a saved result exists; with 2, used further
    // down, it goes for the local result without asking.
    Constanta(8703, "4");
    {
        // nothing saved: a fresh list without a question
        auto l = Lista(101, 2);
        EXPECT_TRUE(l->GetProviderLista(String()));
        EXPECT_FALSE(l->IsLoadedFromDisk);
        EXPECT_EQ(l->ListaPath, "");
        EXPECT_EQ(l->FInfoFile, "@20 ~»~|~«~ @11 % ");
    }
    auto l = Lista(101, 2);
    // This first call finds nothing saved, but it fills SourceFileL and SourceFileC and makes
    // their folders, so the loop below can write rows files exactly where the next call will look.
    l->GetProviderLista(String());
    for (const String &stem : {l->SourceFileL, l->SourceFileC})
    {
        TMemTable rows;
        rows.FieldDefs().Add("A", ftInteger);
        rows.CreateDataSet();
        rows.SaveToFile(platform::ToNativePath(stem + ".QL0"));
    }
    QStringList items;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto *d = dynamic_cast<TQlvListDialogFrm *>(&f);
            ASSERT_NE(d, nullptr);
            for (int i = 0; i < d->Dlg->Count(); ++i)
                items.append(d->Dlg->GetItem(i)->Display);
            // The dialog lists the fresh run first, then the local and the common result, so row 2
            // is the common one. The double click confirms it, and ListaPath must then equal
            // SourceFileC.
            d->Grid->SetRow(2);
            d->GridDblClick(d->Grid);
        });
    EXPECT_TRUE(l->GetProviderLista(String()));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], "Lista proaspat GENERATA ?");
    EXPECT_TRUE(items[1].startsWith("Salvare locala (")) << items[1].toStdString();
    EXPECT_TRUE(items[2].startsWith("Salvare comuna (")) << items[2].toStdString();
    EXPECT_EQ(l->ListaPath, l->SourceFileC);
    EXPECT_TRUE(l->IsLoadedFromDisk);

    // a cancelled question cancels the opening
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    EXPECT_FALSE(l->GetProviderLista(String()));
    // Cancelling leaves this marker in ListaPath besides the false result, so a later step can
    // tell a cancelled choice from an empty path, which means a fresh list.
    EXPECT_EQ(l->ListaPath, "abort");
    EXPECT_EQ(l->FInfoFile, "?");

    // a named result depot opens without asking, described by its path
    EXPECT_TRUE(l->GetProviderLista("D:\\Dep\\J1"));
    EXPECT_EQ(l->ListaPath, "D:\\Dep\\J1");
    EXPECT_TRUE(l->IsLoadedFromDisk);
    EXPECT_TRUE(l->FInfoFile.startsWith("@20 ~»~|~«~ @9  DataWareHouse:  @11 % D: \\\\ Dep \\\\ J1 % - "))
        << l->FInfoFile.toStdString();

    // the local result named by the constant but missing is reported and a fresh list follows
    DeleteFile(l->SourceFileL + ".QL0");
    // The constant is changed before the new list is built and after the local rows file was
    // deleted, so the list is told to open a result that is not there. It must report this and
    // still return true, with IsLoadedFromDisk left false.
    Constanta(8703, "2");
    auto m = Lista(101, 2);
    String msg;
    AnswerMessage(&msg);
    EXPECT_TRUE(m->GetProviderLista(String()));
    EXPECT_TRUE(msg.startsWith("Nu gasesc lista salvata!")) << msg.toStdString();
    EXPECT_FALSE(m->IsLoadedFromDisk);
}

TEST_F(ListaSalvareDb, HeaderFileKeepsParametersAndFieldsAndComesBack)
{
    auto l = Lista(101, 2);
    l->FDisplayName = "Balanta";
    l->ClearParams();
    l->AddParam("DataIni", "01.01.2024");
    l->AddParam("Gestiune", "3");
    l->FFields->Clear();
    l->AddField("DENUMIRE", "Denumire", ftString, 60, {ctStandard});
    // This field carries a tag, a code field and a hidden type, so the reload below shows that the
    // header keeps these properties too and not just name and type.
    l->AddField("COD", "Cod", ftInteger, 0, {ctCod, ctHidden}, 7, "CODART");
    l->AddField("VALOARE", "Valoare", ftFMTBcd, 0, {ctStandard, ctTotal});
    l->AddField("DATA", "Data", ftTimeStamp, 0, {ctStandard});
    l->AddField("CALC", "Calc", ftFMTBcd, 0, {ctStandard, ctCalc, ctBlind});
    const String stem = folder + "h\\ID101V2S3";
    ForceDirectories(folder + "h");
    // Stands for the rows of an earlier save. SaveHeader must delete them: otherwise a save
    // interrupted after the header would leave new parameters and fields paired with old rows.
    WriteFileBytes(platform::ToNativePath(stem + ".QL0"), "vechi");
    l->SaveHeader(stem);
    EXPECT_FALSE(FileExists(stem + ".QL0"));
    ASSERT_EQ(l->Configurari, std::vector<String>{stem});
    TMemTable t;
    t.LoadFromFile(platform::ToNativePath(stem + ".QL1"));
    // More than the 2 parameters and 5 fields, because the header also keeps rows about the list
    // itself, of the kind built by hand further down.
    EXPECT_EQ(t.RecordCount(), 12);

    auto m = Lista(101, 2);
    m->FFields->Clear();
    m->ClearParams();
    m->ListaPath = stem;
    // Filled beforehand so that the empty filter checked below proves LoadHeader assigned it,
    // rather than left it alone.
    String titlu, filtru = "neschimbat";
    m->LoadHeader(titlu, filtru);
    EXPECT_EQ(titlu, "Balanta");
    EXPECT_EQ(filtru, "");
    EXPECT_EQ(m->ParamValue("Gestiune").AsString(), "3");
    ASSERT_EQ(m->FFields->Count(), 5);
    const TQlvListField *cod = m->FieldByKey("COD");
    ASSERT_NE(cod, nullptr);
    EXPECT_EQ(cod->FieldType, ftInteger);
    EXPECT_EQ(cod->Tag, 7);
    EXPECT_EQ(cod->CodeFieldName, "CODART");
    EXPECT_TRUE(cod->ColumnType == (TQlvListColumnTypes{ctCod, ctHidden}));
    EXPECT_TRUE(m->FieldByKey("CALC")->ColumnType == (TQlvListColumnTypes{ctStandard, ctCalc, ctBlind}));
    EXPECT_EQ(m->FieldByKey("DENUMIRE")->FieldLen, 60);

    // the description shows the title after the file's date
    WriteFileBytes(platform::ToNativePath(stem + ".QL0"), "x");
    String f;
    EXPECT_TRUE(m->GetDataFisier(false, stem, f).endsWith(" (Balanta"));
    DeleteFile(stem + ".QL0");

    // a header without the title still gives the filter after the subunit row
    auto h2 = TQlvLista::CreateTbl();
    // The order of these rows matters: the filter is recognised by its place after the subunit
    // row. The X row that follows is then read as an ordinary parameter.
    for (auto [n, v] : {std::pair<const char *, const char *>("ID", "101"),
                        {"VER", "2"},
                        {"SUBUNIT", "3"},
                        {"FILTRU", "Gestiunea 1"},
                        {"X", "y"}})
    {
        h2->Append();
        h2->FieldByName("NUME")->SetAsString(n);
        h2->FieldByName("VALOARE")->SetAsString(v);
        h2->FieldByName("TIP")->SetAsInteger(-1);
        h2->Post();
    }
    h2->SaveToFile(platform::ToNativePath(stem + ".QL1"));
    // Reset to a known text, since the earlier load had set it: a header without a title has to
    // leave the caller's title untouched.
    titlu = "neschimbat";
    m->LoadHeader(titlu, filtru);
    EXPECT_EQ(titlu, "neschimbat");
    EXPECT_EQ(filtru, "Gestiunea 1");
    EXPECT_EQ(m->ParamValue("X").AsString(), "y");
}

TEST_F(ListaSalvareDb, ARunOverASavedResultReadsItsFilesAndCallsNoServerStep)
{
    auto l = Lista(101, 2);
    l->FDisplayName = "Balanta salvata";
    l->ClearParams();
    l->AddParam("Gestiune", "3");
    l->FFields->Clear();
    l->AddField("DENUMIRE", "Denumire", ftString, 60, {ctStandard});
    const String stem = folder + "r\\ID101V2S3";
    ForceDirectories(folder + "r");
    // Calls the recording SaveConfig of the test list, which writes no configuration. That is why
    // the base version is called explicitly below, once FSetId is set.
    l->SaveHeader(stem);
    l->FSetId = 1;
    l->TQlvLista::SaveConfig(stem); // the configuration files beside it
    {
        TMemTable rows;
        rows.FieldDefs().Add("NRCRT", ftInteger);
        rows.FieldDefs().Add("DENUMIRE", ftString, 60);
        rows.CreateDataSet();
        // Row 0 is the totals row. It is stored in the rows file but must not show up among the
        // list's rows, so the run is expected to yield just rows 1 and 2.
        rows.AppendRecord({Variant(0), Variant("Total")});
        rows.AppendRecord({Variant(1), Variant("Paine")});
        rows.AppendRecord({Variant(2), Variant("Lapte")});
        rows.SaveToFile(platform::ToNativePath(stem + ".QL0"));
    }
    auto m = Lista(101, 2);
    m->FSetId = 1;
    m->InitDB2Var.Drepturi = 0xFF; // the user may run list 101
    m->FFields->Clear();
    m->ClearParams();
    // the saved configuration has no columns: they come from the saved fields, as for a list never configured
    String msg;
    AnswerMessage(&msg);
    // a server step would fail: the procedure does not exist
    EXPECT_TRUE(m->Init(conn, "TMP_LST_X", "PKG_NU_EXISTA.PROCESSLIST", String(), false, stem));
    EXPECT_TRUE(msg.startsWith("Nu gasesc configurari pentru aceasta lista.")) << msg.toStdString();
    EXPECT_TRUE(m->IsLoadedFromDisk);
    ASSERT_NE(m->FDataSet, nullptr);
    String nr;
    for (m->FDataSet->First(); !m->FDataSet->Eof(); m->FDataSet->Next())
        nr += m->FDataSet->FieldByName("NRCRT")->AsString() + m->FDataSet->FieldByName("DENUMIRE")->AsString() + ",";
    EXPECT_EQ(nr, "1Paine,2Lapte,");
    EXPECT_EQ(m->dskTitlu, "Balanta salvata");
    EXPECT_EQ(m->ParamValue("Gestiune").AsString(), "3");
    EXPECT_NE(m->FieldByKey("DENUMIRE"), nullptr);
    ASSERT_NE(m->FForm, nullptr);
    EXPECT_EQ(m->FForm->Titlu, "Balanta salvata");
    EXPECT_EQ(m->FForm->TablaLista, m->FDataSet);

    // a cancelled choice of what to open cancels the run
    Constanta(8701, folder + "L");
    Constanta(8703, "4");
    auto n = Lista(101, 2);
    n->FSetId = 1;
    n->InitDB2Var.Drepturi = 0xFF;
    {
        TMemTable rows;
        rows.FieldDefs().Add("A", ftInteger);
        rows.CreateDataSet();
        // Without this file there would be nothing to choose from. The list would then skip the
        // question and go on as a fresh run, towards the procedure that does not exist.
        rows.SaveToFile(platform::ToNativePath(n->CaleSalvare("CaleListeLocale") + ".QL0"));
    }
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    EXPECT_FALSE(n->Init(conn, "TMP_LST_X", "PKG_NU_EXISTA.PROCESSLIST", String(), false));
    EXPECT_EQ(n->ListaPath, "abort");
}

TEST_F(ListaSalvareDb, RowsFileWithOnlyThePlaceholderRowIsRefused)
{
    const String stem = folder + "r";
    // One row is taken as the placeholder of an empty result and refused; two rows are enough for
    // the list to open. Both cases go through the same steps, so the row count is the one
    // difference.
    for (int rows : {1, 2})
    {
        TMemTable t;
        t.FieldDefs().Add("NRCRT", ftInteger);
        t.CreateDataSet();
        for (int i = 0; i < rows; ++i)
            t.AppendRecord({Variant(i + 1)});
        t.SaveToFile(stem + ".QL0");
        auto l = Lista(101, 2);
        // InitFromFile works on an existing form: it puts the saved title there and, when the rows
        // are accepted, the table.
        l->CreateForm(false);
        l->ListaPath = stem;
        l->dskTitlu = "Titlu salvat";
        String msg;
        if (rows == 1)
            AnswerMessage(&msg);
        l->InitFromFile();
        ASSERT_NE(l->FDataSet, nullptr);
        EXPECT_EQ(l->FForm->Titlu, "Titlu salvat");
        if (rows == 1)
        {
            EXPECT_EQ(msg, "Lista nu contine nimic!");
            EXPECT_FALSE(l->FForm->Visible());
            // The dataset is loaded even when the file is refused; what marks the refusal is that
            // the form does not receive it and stays hidden.
            EXPECT_EQ(l->FForm->TablaLista, nullptr);
        }
        else
            EXPECT_EQ(l->FForm->TablaLista, l->FDataSet);
    }
}

// ---- saving and exporting the result ----

TEST_F(ListaSalvareDb, SaveDialogStartsWithTheLastFormatAndCleansTheTitle)
{
    Constanta(8701, folder + "loc");
    auto l = Lista(101, 2);
    l->lstExport = true;
    const String section = "ExportLst1_Firma_" + IntToStr(g_FirmaCurenta());
    // The last format is remembered per firm. Code 6 is XLSX, so that format must move to the head
    // of the filter and give the proposed file name its extension.
    WriteDefaultValue(section, "Ext", "6", "Defaults.Ini");
    l->FDisplayName = "Vanzari/luna: cine?";
    String filtru, nume;
    h.ExpectCommonDialog(
        [&](TCommonDialog &d)
        {
            auto &s = dynamic_cast<TOpenDialog &>(d);
            filtru = s.Filter();
            nume = s.FileName();
            return false;
        });
    const String cale = l->SaveLista("?", "?");
    EXPECT_TRUE(filtru.startsWith("Format XLSX|*.XLSX|Quelvar|*.QL0|Format XLS|*.XLS")) << filtru.toStdString();
    EXPECT_TRUE(filtru.endsWith("|Quelvar comparare|*.FDS"));
    // Characters that a file name cannot hold are swapped for allowed ones: "/" becomes "{", ":"
    // becomes "!" and "?" becomes "$".
    EXPECT_EQ(nume, "Vanzari{luna! cine$.XLSX");
    // The path is returned although the dialog was cancelled, so a non-empty result does not mean
    // that a file was written. The empty export record shows that nothing was.
    EXPECT_EQ(cale, folder + "loc\\Vanzari{luna! cine$.XLSX");
    EXPECT_TRUE(l->Exporturi.empty());
    // a cancelled dialog still remembers the folder and the format
    EXPECT_EQ(ReadValueWithDefault(section, "Ext", "", "Defaults.Ini"), "6");
    EXPECT_EQ(ReadValueWithDefault(section, "Cale", "", "Defaults.Ini"), folder + "loc\\");

    // without the export right nothing is offered
    l->lstExport = false;
    // No dialog answer is queued here: the missing right has to stop the call before the question,
    // and the empty string is the refusal.
    EXPECT_EQ(l->SaveLista("?", "?"), "");
    EXPECT_TRUE(l->Exporturi.empty());
}

TEST_F(ListaSalvareDb, ExportsGoToTheExportWithTheirHeaderRuleAndNetworkPrefix)
{
    // This constant asks for the header in exports and 8704 gives the separator. Both are set
    // before the lists are built, and list 487 is the exception checked below.
    Constanta(8705, "1");
    Constanta(8704, ";");
    struct Case
    {
        const char *name;
        int32_t id;
        bool web;
        const char *path, *numeExport;
        bool header;
    } cases[] = {
        {"named save", 101, false, "\\srv\\liste", "\\\\srv\\liste\\raport.PDF", true},
        {"list 487 keeps its header out", 487, false, "D", "D\\raport.PDF", false},
        {"the web server follows the constant for 487 too", 487, true, "D\\", "D\\raport.csv", true},
    };
    for (const Case &c : cases)
    {
        auto l = Lista(c.id, 0);
        l->lstExport = true;
        const String r = c.web ? l->SaveListaWebServer("raport.csv", c.path) : l->SaveLista("raport", c.path);
        ASSERT_EQ(l->Exporturi.size(), 1u) << c.name;
        EXPECT_EQ(l->Exporturi[0].Nume, c.numeExport) << c.name;
        EXPECT_EQ(l->Exporturi[0].Ext, c.web ? ".CSV" : ".PDF") << c.name;
        EXPECT_EQ(l->Exporturi[0].Sep, ";") << c.name;
        EXPECT_EQ(l->Exporturi[0].Header, c.header) << c.name;
        EXPECT_FALSE(r.isEmpty()) << c.name;
    }
}

TEST_F(ListaSalvareDb, OwnFormatWritesTheHeaderAndTheRows)
{
    auto l = Lista(101, 2);
    l->lstExport = true;
    l->FDataSet = new TMemTable;
    l->FDataSet->FieldDefs().Add("NRCRT", ftInteger);
    l->FDataSet->CreateDataSet();
    l->FDataSet->AppendRecord({Variant(1)});
    l->FDataSet->AppendRecord({Variant(2)});
    const String tinta = folder + "rezultat.QL0";
    h.ExpectCommonDialog(
        [&](TCommonDialog &d)
        {
            dynamic_cast<TOpenDialog &>(d).SetFileName(tinta);
            return true;
        });
    // The list's own format bypasses DoExport. The header goes to the .QL1 file and the rows to
    // the .QL0 file with the same stem, so both files are needed to reopen the result. The
    // remembered format becomes 0.
    EXPECT_EQ(l->SaveLista("?", folder), tinta);
    EXPECT_TRUE(FileExists(folder + "rezultat.QL1"));
    TMemTable back;
    back.LoadFromFile(tinta);
    EXPECT_EQ(back.RecordCount(), 2);
    EXPECT_TRUE(l->Exporturi.empty());
    EXPECT_EQ(ReadValueWithDefault("ExportLst1_Firma_" + IntToStr(g_FirmaCurenta()), "Ext", "", "Defaults.Ini"), "0");
}

// ---- configuration commands over the server ----

TEST_F(ListaSalvareDb, RestartFromTheExtraColumnsReopensTheListFromItsMenu)
{
    // Declared before the list, so it is destroyed after it: the list needs its opening action
    // when the restart is requested.
    TAction act(nullptr);
    act.SetTag(PackListTag(101, 2));
    act.SetCaption("Vanzari");
    auto l = std::make_unique<ListaProba>(101, &act, nullptr, false, false, conn);
    l->CreateForm(false);
    l->InUpdate = false;
    l->lstModific = true;
    ListReloadAction = 0;
    String info;
    // Two forms will appear, the information first and the column dialog second, so the answers
    // are queued in that order.
    AnswerMessage(&info);
    h.ExpectModal(
        [](TCustomForm &f)
        {
            auto &d = dynamic_cast<TFrmDBCols &>(f);
            EXPECT_EQ(d.FID, 101);
            EXPECT_EQ(d.FVer, 2);
            EXPECT_TRUE(d.BRestartVisible);
            EXPECT_TRUE(d.DataBuilt);
            f.SetModalResult(mrRetry);
        });
    l->FForm->BSuplim.Click();
    EXPECT_EQ(info, "Aceasta lista nu are coloane suplimentare predefinite");
    // The tag of the menu action to run again: version 2 times 65536 plus list 101 gives 131173.
    // It is global, hence the reset to 0 before each check.
    EXPECT_EQ(ListReloadAction, 131173);
    ListReloadAction = 0;

    // without the change right: the refusal and no dialog
    l->lstModific = false;
    const size_t shown = h.ModalHistory().size();
    l->FForm->BSuplim.Click();
    EXPECT_EQ(h.ModalHistory().size(), shown);
    EXPECT_EQ(ListReloadAction, 0);
}

TEST_F(ListaSalvareDb, NewVersionGetsItsNumberFromTheServerAndANewMenuAction)
{
    conn->ExecSQL("DELETE FROM qlvadmin.lists WHERE listid = 101");
    conn->ExecSQL("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES (101, 0, 1, 'Facturi'), "
                  "(101, 1, 1, 'Facturi v1'), (101, 2, 1, 'Facturi v2')");
    // A leftover column under number 3, which has no row in lists. The highest version there is 2,
    // so the new one gets number 3 and must not inherit this column.
    conn->ExecSQL("INSERT INTO qlvadmin.listcols (listid, listver, fieldname) VALUES (101, 3, 'RAMAS')");
    TAction act(nullptr);
    act.SetTag(PackListTag(101, 2));
    act.SetCaption("Facturi v2");
    act.SetCategory("Vanzari");
    auto l = std::make_unique<ListaProba>(101, &act, nullptr, false, false, conn);
    l->CreateForm(false);
    l->lstAdauga = l->lstModific = true;

    // without the right to add a version: the refusal only
    l->lstAdauga = false;
    l->FForm->Salvareversiunenoua1.Click();
    EXPECT_TRUE(h.ModalHistory().empty());
    EXPECT_EQ(l->FVer, 2);

    l->lstAdauga = true;
    h.ExpectModal(
        [](TCustomForm &f)
        {
            auto &d = dynamic_cast<TFrmNewName &>(f);
            EXPECT_EQ(d.edName, "Facturi v2");
            d.edName = "Facturi pe agenti";
            d.SetListe = 1;
            f.SetModalResult(mrOk);
        });
    l->FForm->Salvareversiunenoua1.Click();
    EXPECT_EQ(l->FVer, 3);
    EXPECT_EQ(l->FOldVer, 2);
    EXPECT_EQ(l->FDisplayName, "Facturi pe agenti");
    // The configuration is saved once, with the empty path that means the server and not the files
    // of a saved result.
    EXPECT_EQ(l->Configurari, std::vector<String>{""});
    // The server row is copied from version 2 together with its name. The new name is found in
    // FDisplayName and on the menu action.
    EXPECT_EQ(Val("SELECT name FROM qlvadmin.lists WHERE listid = 101 AND listver = 3"), "Facturi v2");
    // what an earlier use of number 3 left is gone
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.listcols WHERE listid = 101 AND listver = 3"), "0");
    auto *a = dynamic_cast<TAction *>(l->MyAction);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, &act);
    EXPECT_EQ(a->Caption(), "Facturi pe agenti");
    EXPECT_EQ(a->Category(), "Vanzari");
    // Version 3 times 65536 plus list 101. The old action keeps its own tag, so both versions
    // remain reachable from the menu.
    EXPECT_EQ(a->Tag(), 196709);
    EXPECT_EQ(LastMenuAction, 196709);
    EXPECT_EQ(liste.Ajustari, 1);

    // an empty name confirms and changes nothing on the server
    h.ExpectModal(
        [](TCustomForm &f)
        {
            dynamic_cast<TFrmNewName &>(f).edName.clear();
            f.SetModalResult(mrOk);
        });
    // Returns true although no version was made, so callers cannot read the result as "a new
    // version exists"; FVer and the highest number on the server stay 3.
    EXPECT_TRUE(l->SaveNewVersion());
    EXPECT_EQ(l->FVer, 3);
    EXPECT_EQ(Val("SELECT max(listver) FROM qlvadmin.lists WHERE listid = 101"), "3");
}

// ---- columns of scheduled list jobs ----

TEST_F(ListaSalvareDb, JobColumnsAreTheCatalogueFieldsAndTheServiceColumnsRewrittenOnce)
{
    // The callback stands for a list known to the catalogue. It checks that FromSaveJobsFields is
    // raised while the fields are declared; the flag must be down again after SaveJobsFields,
    // whether it succeeds or not.
    TQlvListeFP::Register(40500,
                          [](TQlvLista *l)
                          {
                              EXPECT_TRUE(l->FromSaveJobsFields);
                              l->AddField("Denumire", "Denumire", ftString, 80, {ctStandard});
                              l->AddField("Pret", "Pret", ftCurrency, 0, {ctStandard});
                              l->AddField("Data", "Data", ftDateTime, 0, {ctStandard});
                          });
    SetParamJob = true;
    // The row codes tell a rewrite from rows left in place: after the second run the content is
    // the same, without duplicates, but the codes differ.
    auto coduri = [&]
    {
        return Val("SELECT string_agg(codlistcols::text, ',' ORDER BY codlistcols) FROM listcols "
                   "WHERE codjob1 = 77");
    };
    String prime;
    for (int run = 0; run < 2; ++run)
    {
        auto l = Lista(40500, 0);
        l->CodJob1 = 77;
        EXPECT_TRUE(l->SaveJobsFields(conn));
        EXPECT_FALSE(l->FromSaveJobsFields);
        // Field names are stored in capitals, in the order of declaration, and the three service
        // columns follow. The length is kept for the text field, here 80, and is 0 for the others.
        EXPECT_EQ(Val("SELECT string_agg(fieldname || ':' || fieldtype || ':' || fieldsize || ':' || listid || ':' || "
                      "listver, ',' ORDER BY codlistcols) FROM listcols WHERE codjob1 = 77"),
                  "DENUMIRE:0:80:40500:0,PRET:0:0:40500:0,DATA:2:0:40500:0,NRCRT:1:0:40500:0,ROWHEIGHT:1:0:40500:0,"
                  "COLOR:1:0:40500:0");
        if (run == 0)
            prime = coduri();
        else
            EXPECT_NE(coduri(), prime);
    }
    // a list the catalogue does not know writes nothing
    auto l = Lista(40501, 0);
    l->CodJob1 = 78;
    EXPECT_FALSE(l->SaveJobsFields(conn));
    EXPECT_FALSE(l->FromSaveJobsFields);
    EXPECT_EQ(Val("SELECT count(*) FROM listcols WHERE codjob1 = 78"), "0");
    SetParamJob = false;
    // The catalogue is shared by the whole program, so the callback must not outlive this test;
    // SetParamJob is put back for the same reason.
    TQlvListeFP::Unregister(40500);
}

// ---- calculated, stacked and coloured columns; grouping (no server) ----

class ListaComenzi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        l.CreateForm(false);
        l.InUpdate = false;
        // The order matters: the tests compare the offered fields in this order and reach columns
        // by index. EXP_VAL is numeric and yet must be left out of the offers, and DENUMIRE is the
        // one shown text column.
        auto &v = l.FGrid->FVisibleCols;
        v.push_back(Coloana("VALOARE", true));
        v.push_back(Coloana("EXP_VAL", true));
        v.push_back(Coloana("DENUMIRE", false));
        v.push_back(Coloana("CANTITATE", true));
        l.FGrid->FNeafisateCols.push_back(Coloana("X001_A", true));
        l.FGrid->FNeafisateCols.push_back(Coloana("NRCRT", true));
        l.FGrid->FNeafisateCols.push_back(Coloana("DATAI", false, true));
    }
    void TearDown() override
    {
        MsgDlgUnattended = oldUnattended;
        Quelvar_DeskTopApp = false;
    }
    // Answers the editor: what it was offered, and the set it returns with the confirmation.
    struct TOferta
    {
        QStringList Fields, Flags;
        // A value that no editor is expected to report, so an editor that did not open cannot be
        // mistaken for the calculated one, whose Tip is 0.
        int Tip = -9;
    };
    // Queues an answer that replaces the editor's whole set, so an empty Set removes what was
    // declared before. The set is copied into the handler because that runs after this returns; o
    // is a plain pointer and must still be alive then. The set is replaced for mrCancel as well,
    // which lets a test check that a cancelled edit is ignored.
    void Editor(TOferta *o, std::vector<std::pair<String, String>> Set, TModalResult r = mrOk)
    {
        h.ExpectModal(
            [o, Set, r](TCustomForm &f)
            {
                auto &d = dynamic_cast<TFrmCalculate &>(f);
                if (o)
                {
                    o->Tip = d.Tip;
                    for (int i = 0; i < d.FieldNames.Count(); ++i)
                    {
                        o->Fields.append(d.FieldNames.Strings(i));
                        // The text flag of a field travels as a number in the object pointer
                        // beside its display name; it is not an address.
                        o->Flags.append(QString::number(intptr_t(d.DisplayNames.Objects(i))));
                    }
                }
                d.Coloane.Clear();
                for (auto &[n, e] : Set)
                    d.Coloane.AddObject(n, new TListaExpresie(e));
                f.SetModalResult(r);
            });
    }
    // Compares the exact spelling. The grid column keeps the name as typed, "marja", while the
    // field and the list of expressions hold it in capitals.
    bool Vizibila(const String &f) const
    {
        for (const auto &c : l.FGrid->FVisibleCols)
            if (c->FieldName() == f)
                return true;
        return false;
    }
    ListaProba l;
    Harness h;
    bool oldUnattended = false;
};

TEST_F(ListaComenzi, CalculatedColumnIsDeclaredShownAndRemovedAgain)
{
    TOferta o;
    Editor(&o, {{"marja", "[VALOARE]-[CANTITATE]"}});
    l.FForm->BCalc.Click();
    EXPECT_EQ(o.Tip, 0);
    // Shown columns come first, then hidden ones. DENUMIRE is left out as text, while the hidden
    // date column is accepted beside the numeric ones.
    EXPECT_EQ(o.Fields, (QStringList{"VALOARE", "CANTITATE", "X001_A", "NRCRT", "DATAI"}));
    ASSERT_EQ(l.FCalculate->Count(), 1);
    EXPECT_EQ(l.FCalculate->Strings(0), "MARJA");
    EXPECT_EQ(TQlvLista::Expresie(l.FCalculate.get(), 0), "[VALOARE]-[CANTITATE]");
    const TQlvListField *f = l.FieldByKey("MARJA");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FieldType, ftFMTBcd);
    EXPECT_TRUE(f->ColumnType == (TQlvListColumnTypes{ctStandard, ctCalc}));
    EXPECT_TRUE(Vizibila("marja"));
    // Confirming with OK just marks the list for regeneration. Confirming with mrRetry, as below,
    // regenerates at once.
    EXPECT_TRUE(l.FForm->FRefacere);
    EXPECT_EQ(l.Refaceri, 0);

    // confirmed with regeneration and without the column: field and column go
    Editor(nullptr, {}, mrRetry);
    l.FForm->Coloanecalculate1.Click();
    EXPECT_EQ(l.FCalculate->Count(), 0);
    EXPECT_EQ(l.FieldByKey("MARJA"), nullptr);
    EXPECT_FALSE(Vizibila("marja"));
    EXPECT_EQ(l.Refaceri, 1);

    // cancelled: nothing changes
    Editor(nullptr, {{"alta", "1"}}, mrCancel);
    l.FForm->BCalc.Click();
    EXPECT_EQ(l.FCalculate->Count(), 0);
}

TEST_F(ListaComenzi, PivotListOffersOnlyPivotColumnsAmongTheHiddenOnes)
{
    l.PIVOT_FIRMA = true;
    l.InitDB2Var.PivCols = ",X001_A";
    l.InitDB2Var.PivTotCols = "TOTAL";
    TOferta o;
    Editor(&o, {});
    l.FForm->BCalc.Click();
    EXPECT_EQ(o.Tip, -1);
    // In pivot mode the hidden columns are limited to those named in PivCols, so NRCRT and DATAI
    // drop out. The shown columns are offered as before.
    EXPECT_EQ(o.Fields, (QStringList{"VALOARE", "CANTITATE", "X001_A"}));
}

TEST_F(ListaComenzi, StackedColumnGetsItsLevelOnceAndColouringFlagsTextColumns)
{
    // The second confirmation meets a column that already exists and has to update its level in
    // Bloc instead of adding another.
    for (int run = 0; run < 2; ++run)
    {
        Editor(nullptr, {{"Bloc", "[DENUMIRE] [CANTITATE]"}});
        l.FForm->BEtaj.Click();
    }
    ASSERT_EQ(l.Bloc->Etaje->Count(), 1);
    EXPECT_EQ(static_cast<TQlvEtaj *>(l.Bloc->Etaje->Objects(0))->NumeCamp, "BLOC");
    EXPECT_EQ(l.FieldByKey("BLOC")->FieldLen, 3000);
    EXPECT_TRUE(Vizibila("Bloc"));

    TOferta o;
    Editor(&o, {{"Rosu", "[CANTITATE] < 0"}});
    l.FForm->BColorate.Click();
    EXPECT_EQ(o.Tip, 2);
    // shown then hidden columns, without service names; the stacked one counts as calculated
    EXPECT_EQ(o.Fields, (QStringList{"VALOARE", "DENUMIRE", "CANTITATE", "Bloc", "X001_A", "DATAI"}));
    // Only DENUMIRE is flagged as text. Bloc also holds text but counts as calculated, so it gets
    // 0.
    EXPECT_EQ(o.Flags, (QStringList{"0", "1", "0", "0", "0", "0"}));
    ASSERT_EQ(l.FColorate->Count(), 1);
    EXPECT_EQ(l.FColorate->Strings(0), "Rosu");
    // A colouring rule is just a condition with a name: it keeps its spelling and adds no field to
    // the list.
    EXPECT_EQ(l.FieldByKey("ROSU"), nullptr);
}

TEST_F(ListaComenzi, EditorDoesNotOpenOnASavedResultOrBeforeAllRowsCame)
{
    l.IsLoadedFromDisk = true;
    l.FForm->BCalc.Click();
    l.IsLoadedFromDisk = false;
    l.FForm->EOFTbl = false;
    l.FForm->BEtaj.Click();
    // Two clicks were refused, one on a saved result and one with rows still coming, and together
    // they gave a single beep.
    EXPECT_EQ(l.FForm->Beeps, 1);
    EXPECT_TRUE(h.ModalHistory().empty());
}

TEST_F(ListaComenzi, UnresolvedReferencesBecomeOneAndEveryTextEnds)
{
    // Outside the desktop program the warnings are collected in ErrMessages, where they can be
    // counted, and no message form needs an answer.
    Quelvar_DeskTopApp = false;
    struct Case
    {
        const char *e, *r;
        int warnings;
    } cases[] = {
        {"[PRET]*2-[COST]", "1*2-1", 2},
        {"[A]+[A]", "1+1", 1},
        // a "[" without a "]" after it is left as it is
        {"2*[PRET", "2*[PRET", 0},
        {"]a[b]", "]a1", 1},
        {"[x]+[y", "1+[y", 1},
    };
    for (const Case &c : cases)
    {
        l.ErrMessages.clear();
        EXPECT_EQ(l.ClearCalcNerezolvate("Marja", c.e), c.r) << c.e;
        EXPECT_EQ(l.ErrMessages.count("nu mai exista"), c.warnings) << c.e;
    }
    l.ErrMessages.clear();
    l.ClearCalcNerezolvate("Marja", "[PRET]*2-[COST]");
    EXPECT_TRUE(l.ErrMessages.startsWith("Campul calculat \"[PRET]\" nu mai exista...##Verifica Marja #"))
        << l.ErrMessages.toStdString();
}

TEST_F(ListaComenzi, NeedRefacereComparesNamesAndExpressions)
{
    auto set = [](std::vector<std::pair<String, String>> v)
    {
        // The list owns its objects, so the expressions are freed together with the set.
        auto s = std::make_unique<TStringList>(true);
        for (auto &[n, e] : v)
            s->AddObject(n, new TListaExpresie(e));
        return s;
    };
    struct Case
    {
        const char *name;
        std::vector<std::pair<String, String>> g, f;
        bool r;
    } cases[] = {
        {"both empty", {}, {}, false},
        {"empty against some", {}, {{"A", "1"}}, false},
        {"case does not matter", {{"A", "x"}}, {{"a", "X"}}, false},
        {"other expression", {{"A", "1"}}, {{"A", "2"}}, true},
        {"other count", {{"A", "1"}}, {}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TQlvLista::NeedRefacere(set(c.g).get(), set(c.f).get()), c.r) << c.name;
}

TEST_F(ListaComenzi, SavingTheConfigurationNeedsBothRightsAndAllRows)
{
    struct Case
    {
        const char *name;
        bool save, modific, disk, eof;
        std::vector<String> configurari;
    } cases[] = {
        {"no save right", false, true, false, true, {}},
        // closing the configuration pages refuses without the change right, and the save stops with it
        {"no change right", true, false, false, true, {}},
        {"rows still coming", true, true, false, false, {}},
        {"computed list", true, true, false, true, {""}},
        {"saved result keeps its files", true, true, true, true, {"D:\\L\\ID1V0S1"}},
    };
    for (const Case &c : cases)
    {
        l.Configurari.clear();
        l.lstSave = c.save;
        l.lstModific = c.modific;
        l.IsLoadedFromDisk = c.disk;
        l.ListaPath = "D:\\L\\ID1V0S1";
        l.FForm->EOFTbl = c.eof;
        l.FForm->Salvareconfigurari1.Click();
        EXPECT_EQ(l.Configurari, c.configurari) << c.name;
    }
    EXPECT_TRUE(h.ModalHistory().empty());
}

TEST_F(ListaComenzi, GroupingWithoutTotalsWarnsAndTheLastVisibleGroupIsKeptInRange)
{
    auto grupare = [this](int Grupuri, TModalResult r, bool Refacere)
    {
        // The values are captured by copy, because the handler runs after this helper has
        // returned.
        h.ExpectModal(
            [=](TCustomForm &f)
            {
                auto &d = dynamic_cast<TListGroupDlg &>(f);
                EXPECT_EQ(d.NewVizibile.size(), 4u);
                d.NewGroups.assign(size_t(Grupuri), TQlvLGroupItem());
                // A width of 0 would hide the column; after the dialog it must be back at the
                // grid's default width.
                d.NewVizibile[1]->SetWidth(0);
                d.NeedRefacere = Refacere;
                f.SetModalResult(r);
            });
    };
    String msg;
    l.FGrid->SetLastVisibleGroup(7);
    // Queued before the message handler, because the group dialog closes first and the warning
    // about missing totals follows from its answer.
    grupare(3, mrOk, true);
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            msg = dynamic_cast<TMessageForm &>(f).MsgLAbel->Caption();
            f.SetModalResult(mrOk);
        });
    l.FForm->BStruct.Click();
    EXPECT_TRUE(msg.contains("Gruparea e de prisos!")) << msg.toStdString();
    EXPECT_EQ(l.FGrid->FGroups.size(), 3u);
    // The limit is one more than the number of groups: with 3 groups the 7 set above comes down to
    // 4. Below, with 2 groups, the value 2 is within the limit and stays.
    EXPECT_EQ(l.FGrid->FLastVisibleGroup, 4);
    EXPECT_EQ(l.FGrid->FVisibleCols[1]->Width(), l.FGrid->DefaultColWidth());
    EXPECT_TRUE(l.FForm->FRefacere);
    EXPECT_EQ(l.Refaceri, 0);

    // with a total there is no warning; a last visible group in range stays; 4 regenerates
    l.FGrid->FVisibleCols[0]->FHasTotal = true;
    l.FGrid->SetLastVisibleGroup(2);
    l.FForm->SetRefacere(false);
    h.ExpectModal(
        [](TCustomForm &f)
        {
            auto &d = dynamic_cast<TListGroupDlg &>(f);
            // The dialog edits the total in a temporary flag, and confirming copies it to the
            // column. It is set here so that the total, and with it the reason for no warning,
            // survives.
            d.NewVizibile[0]->TempHasTotal = true;
            d.NewGroups.assign(2, TQlvLGroupItem());
            f.SetModalResult(mrRetry);
        });
    l.FForm->BStruct.Click();
    EXPECT_EQ(l.FGrid->FLastVisibleGroup, 2);
    EXPECT_TRUE(l.FGrid->FVisibleCols[0]->FHasTotal);
    EXPECT_FALSE(l.FForm->FRefacere);
    EXPECT_EQ(l.Refaceri, 1);
}
} // namespace
