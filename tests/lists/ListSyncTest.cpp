// The price-change labels list on the sandbox: the take-overs reach the server once each, the labels of a
// take-over print without a question, an empty list opens the print dialog (or, unattended, says so), and
// the take-over selection form.
#include "tests/framework/data/DataFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "lists/ListSelSyncPretRetailFrm.h"
#include "printing/CEtichete.h"
#include "printing/EticheteRpt.h"
#include "printing/MPrintDialog.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvListeDoc.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Process.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QTemporaryDir>

FORMS_TEST_ENVIRONMENT;

namespace
{
String RunTool(const String &program, const std::vector<String> &args)
{
    return String::fromStdString(platform::Process::Run(program, args, 60000));
}

class ListSync : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        SkipAllMessages = false;
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        k->QuietMode = true;
        TEEtichete::OutputFileOverride = dir.filePath("etichete.pdf");
        // the print dialog needs a printer
        TPrinter::DeclareFilePrinter("PDF", dir.filePath("lista.pdf"));
        // the agent's label button: list 495, version 0
        sender.SetTag(495);
        // the central firm's queue rows belong to no take-over
        Sql("DELETE FROM syncpretretail WHERE idpreluare IS NULL");
        // take-over 71 changed two articles of category 1 (one twice) and one of category 2; 72 another one
        Sql("INSERT INTO syncpretretail (codpostretail, codobiect, codcatpret, pretvechi, pretnou, idpreluare, data) VALUES "
            "(1, 1, 1, 4.5, 4.9, 71, TIMESTAMP '2024-03-01 10:00'), (1, 2, 1, 6, 6.5, 71, TIMESTAMP '2024-03-01 10:00'), "
            "(1, 2, 1, 6.5, 6.8, 71, TIMESTAMP '2024-03-01 10:05'), (1, 4, 2, 20, 21, 71, TIMESTAMP '2024-03-01 10:00'), "
            "(1, 4, 1, 22, 23, 72, TIMESTAMP '2024-03-02 09:00')");
    }
    void TearDown() override
    {
        TEEtichete::OutputFileOverride.clear();
        TPrinter::ClearFilePrinters();
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        Quelvar_DeskTopApp = false;
        Qlv32_MainSQLConnection = nullptr;
        DataFixture::TearDown();
    }
    void Sql(const String &s) { conn->ExecSQLScalar(s); }
    String Val(const String &s) { return Scalar(conn, s); }

    // The agent's hand-over table: one IDPreluare per row
    std::unique_ptr<TMemTable> Preluari(std::initializer_list<int> ids)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("IDPreluare", ftFMTBcd);
        t->CreateDataSet();
        for (int id : ids)
        {
            t->Append();
            t->FieldByName("IDPreluare")->SetAsString(String::number(id));
            t->Post();
        }
        return t;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    QTemporaryDir dir;
    platform::testing::Harness h;
    TButton sender{nullptr};
};
} // namespace

// Each take-over id reaches TMP_MANEVRA once; an empty hand-over leaves it empty; the category narrows the rows.
TEST_F(ListSync, TakeOversReachTheServerOnceAndTheCategoryNarrowsTheRows)
{
    auto p = Preluari({71, 71, 72});
    TListSync l(1, p.get(), &sender, false);
    l.SetParamsOnServer();
    EXPECT_EQ(Val("SELECT string_agg(codunic::text, ',' ORDER BY codunic) FROM tmp_manevra"), "71,72");
    auto gol = Preluari({});
    TListSync g(1, gol.get(), &sender, false);
    g.SetParamsOnServer();
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_manevra"), "0");
}

// Labels mode: every article of the take-over and category on a label, no question, no dialog; the result is
// false as for every label run. The own list window goes with the object.
TEST_F(ListSync, TheTakeOversLabelsPrintWithoutAQuestion)
{
    auto p = Preluari({71});
    {
        TListSync l(1, p.get(), &sender, false);
        ASSERT_TRUE(l.LocalFrame);
        EXPECT_FALSE(l.DoListare(true, "Modificari de pret", nullptr));
        ASSERT_NE(l.Lista->FDataSet, nullptr);
        EXPECT_EQ(l.Lista->FDataSet->RecordCount(), 2) << "an article changed twice is listed once";
    }
    EXPECT_EQ(EEtichete, nullptr);
    EXPECT_EQ(MPrintDialog, nullptr);
    const String pdf = TEEtichete::OutputFileOverride;
    ASSERT_TRUE(QFile::exists(pdf));
    const String text = RunTool("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("Paine 500g")) << text.toStdString();
    EXPECT_TRUE(text.contains("Lapte 1L")) << text.toStdString();
    EXPECT_TRUE(text.contains("6,8") || text.contains("6.8")) << text.toStdString();
    EXPECT_FALSE(text.contains("Cafea")) << "category 2 and take-over 72 stay out";
    RunTool("pdftoppm", {"-r", "300", "-png", pdf, dir.filePath("pag")});
    const String codes = RunTool("zbarimg", {"-q", dir.filePath("pag-1.png")});
    EXPECT_TRUE(codes.contains("EAN-13:5940000000011")) << codes.toStdString();
}

// An empty list in labels mode opens the print dialog in the desktop client; unattended it opens nothing and
// says why. Without labels the dialog always opens.
TEST_F(ListSync, AnEmptyListOpensTheDialogOrUnattendedSaysSo)
{
    auto p = Preluari({99});
    int dialoguri = 0;
    h.ExpectModal([&](TCustomForm &f) { ++dialoguri; f.SetModalResult(mrCancel); });
    {
        TListSync l(1, p.get(), &sender, false);
        EXPECT_FALSE(l.DoListare(true, "Modificari de pret", nullptr));
    }
    EXPECT_EQ(dialoguri, 1);

    String mesaj;
    {
        TListSync l(1, p.get(), &sender, false);
        l.Nesupravegheat = true;
        l.Mesaj = [&](const String &m) { mesaj = m; };
        EXPECT_FALSE(l.DoListare(true, "Modificari de pret", nullptr));
    }
    EXPECT_TRUE(mesaj.contains("nici o eticheta")) << mesaj.toStdString();
    EXPECT_FALSE(QFile::exists(TEEtichete::OutputFileOverride));

    auto q = Preluari({71});
    h.ExpectModal([&](TCustomForm &f) { ++dialoguri; f.SetModalResult(mrCancel); });
    {
        TListSync l(1, q.get(), &sender, false);
        EXPECT_FALSE(l.DoListare(false, "Modificari de pret", nullptr));
    }
    EXPECT_EQ(dialoguri, 2);
}

// The selection form lists the take-overs of the workstation's category, highest first; the tick toggles; OK
// with nothing ticked warns and stays; Cancel closes whatever is ticked.
TEST_F(ListSync, TheSelectionFormTogglesAndWantsATick)
{
    EXPECT_EQ(CategoriePretEmulare(), 1) << "the user's own category is not set: the firm's";
    TFrmListSelSyncPretRetail f(nullptr);
    ASSERT_TRUE(f.Tmp->Active());
    String ids;
    for (f.Tmp->First(); !f.Tmp->Eof(); f.Tmp->Next())
        ids += f.Tmp->FieldByName("IDPRELUARE")->AsString().trimmed() + " ";
    EXPECT_EQ(ids, "72 71 ");
    f.Tmp->First();
    f.GridEditButtonClick(nullptr);
    EXPECT_EQ(f.Tmp->FieldByName("SELECTAT")->AsInteger(), 1);
    f.GridEditButtonClick(nullptr);
    EXPECT_EQ(f.Tmp->FieldByName("SELECTAT")->AsInteger(), 0);

    String avertizare;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            if (auto *m = dynamic_cast<TMessageForm *>(&form))
            {
                avertizare = m->MsgLAbel->Caption();
                h.Click(m->BtnOk);
            }
        });
    f.SetModalResult(mrOk);
    EXPECT_FALSE(f.CloseQuery());
    EXPECT_TRUE(avertizare.contains("Nu ai selectat nici o sincronizare de pret")) << avertizare.toStdString();
    f.GridEditButtonClick(nullptr);
    EXPECT_TRUE(f.CloseQuery());
    f.SetModalResult(mrCancel);
    EXPECT_TRUE(f.CloseQuery());
}
