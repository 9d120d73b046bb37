// A document's exchange lines as pages of QR codes: the cut into pages, the settings kept per user, the printed
// list decoded back by a reader of QR codes, and the scanning window whose lines are imported.
#include "retail/bcs/BarCode2d.h"
#include "retail/bcs/InterfataBCS.h"

#include "tests/documents/linesources/ScanareFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "printing/EticheteRpt.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/Pictures.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <memory>

// Follows exchange lines into QR pictures and back: the cut into pages, the settings window that
// prints them, and the scanning window whose text goes through the import. The windows are modal,
// so a test registers what to do with the next window before the call that opens it, and a window
// opened from inside a handler is registered there. The printed codes are read by an outside
// decoder, so the result does not rest on the code that drew them.
FORMS_TEST_ENVIRONMENT;

using platform::testing::Harness;

namespace
{
String Linie(int Lungime, QChar c = u'a')
{
    return String(Lungime, c);
}

TEST(DocToBarCode, LinesArePagedByTheCharactersTheyHoldAlone)
{
    // pePagina holds the number of lines on each page. With a limit of 200, 90 + 90 = 180 fits and
    // 30 more would make 210, so that line opens page two. Line breaks are not counted: 150 + 50
    // is exactly 200 and shares a page.
    struct Caz
    {
        const char *nume;
        std::vector<int> lungimi;
        bool ok;
        std::vector<int> pePagina;
    } cazuri[] = {
        {"90, 90 and 30", {90, 90, 30}, true, {2, 1}},
        {"a line of exactly the maximum", {200}, true, {1}},
        {"one character more fails the list", {10, 201}, false, {}},
        {"lines adding up to the maximum share a page", {150, 50}, true, {2}},
        {"no lines: one empty page", {}, true, {0}},
    };
    for (const Caz &c : cazuri)
    {
        TEDocToBarCode d(nullptr);
        d.MaxLength = 200;
        TStringList l;
        for (int n : c.lungimi)
            l.Add(Linie(n));
        EXPECT_EQ(d.PrepareText(&l), c.ok) << c.nume;
        if (!c.ok)
            continue;
        std::vector<int> r;
        // Each page is an entry whose text is its label, such as 1., and whose object is the list
        // of its lines.
        for (int i = 0; i < d.DocList->Count(); ++i)
        {
            EXPECT_EQ(d.DocList->Strings(i), IntToStr(int64_t(i + 1)) + ".") << c.nume;
            r.push_back(static_cast<TStringList *>(d.DocList->Objects(i))->Count());
        }
        EXPECT_EQ(r, c.pePagina) << c.nume;
    }
    TEDocToBarCode d(nullptr);
    TStringList l;
    l.Add(Linie(90));
    l.Add(Linie(90, u'b'));
    ASSERT_TRUE(d.PrepareText(&l));
    const String cod = TEDocToBarCode::TextCod(static_cast<TStringList *>(d.DocList->Objects(0)));
    // 90 + 1 + 90: a single carriage return between the lines and none at the end.
    EXPECT_EQ(Length(cod), 181);
    EXPECT_EQ(cod, Linie(90) + "\r" + Linie(90, u'b'));
}

class BarCode2dDb : public ScanareFixture
{
protected:
    void SetUp() override
    {
        ScanareFixture::SetUp();
        Constanta("InterfataBCS", "1");
        Constanta("BCSArtKey", "0");
        // A static hook outlives the test object, so it is cleared before as well as after; one
        // left behind would refer to locals that no longer exist.
        TLBlRpt::OnShowPreview = nullptr;
    }
    void TearDown() override
    {
        TLBlRpt::OnShowPreview = nullptr;
        ScanareFixture::TearDown();
    }
    // The text a QR picture holds, as a reader of QR codes decodes it.
    String Decodat(const QByteArray &Imagine)
    {
        // Needs the zbarimg program on the path; without it the result is an empty string and the
        // comparison fails. The picture goes through a file because the program is given a file
        // name, and the single line feed printed after the text is cut off.
        const String f = dir.path() + "/cod.png";
        QImage img;
        img.loadFromData(Imagine);
        img.save(f);
        QProcess p;
        p.start("zbarimg", {"--raw", "-q", f});
        p.waitForFinished(20000);
        String r = String::fromUtf8(p.readAllStandardOutput());
        if (r.endsWith('\n'))
            r.chop(1);
        return r;
    }
    Harness h;
};

TEST_F(BarCode2dDb, TheSettingsOfAFirstUseAreWrittenOnCloseUnderTheUsersSection)
{
    // Held by pointer so that the form can be destroyed before the stored settings are read.
    auto fereastra = std::make_unique<TEBarCode2dCFG>(nullptr);
    TEBarCode2dCFG &f = *fereastra;
    h.ExpectModal(
        [&](TCustomForm &)
        {
            EXPECT_EQ(f.Formate->ItemIndex(), -1);
            EXPECT_EQ(f.Orientare->ItemIndex(), 0);
            EXPECT_EQ(f.SNrMaxCar->Value(), 200);
            EXPECT_EQ(f.SColoane->Value(), 1);
            EXPECT_EQ(f.ETitlu->Text(), "");
            EXPECT_EQ(f.ELM->Text(), "");
            EXPECT_EQ(f.Formate->Items()->Count(), 70);
            EXPECT_EQ(f.Formate->Items()->Strings(9), "A4");
            h.Type(f.ELM, "1x2");
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/bcs2d_setari.png", &why))
                << why.toStdString();
            h.Click(f.btIesire);
        });
    f.ShowModal();
    EXPECT_EQ(h.PendingExpectations(), 0);
    fereastra.reset();
    auto v = [](const char *Cheie) { return ReadDefaultValue("admin", Cheie, "Defaults.Ini"); };
    EXPECT_EQ(v("ListareBC_2d_Format_0"), "-1");
    EXPECT_EQ(v("ListareBC_2d_Orientare_0"), "0");
    EXPECT_EQ(v("ListareBC_2d_Maxcar_0"), "200");
    EXPECT_EQ(v("ListareBC_2d_Coloane_0"), "1");
    EXPECT_EQ(v("ListareBC_2d_LM_0"), "12") << "letters are not typed into a margin";
    EXPECT_EQ(v("ListareBC_2d_Titlu_0"), "");
    // read back the next time
    WriteDefaultValue("admin", "ListareBC_2d_Format_0", "9", "Defaults.Ini");
    WriteDefaultValue("admin", "ListareBC_2d_Coloane_0", "3", "Defaults.Ini");
    TEBarCode2dCFG g(nullptr);
    h.ExpectModal(
        [&](TCustomForm &)
        {
            EXPECT_EQ(g.Formate->ItemIndex(), 9);
            EXPECT_EQ(g.SColoane->Value(), 3);
            EXPECT_EQ(g.ELM->Text(), "12");
            g.SetModalResult(mrCancel);
        });
    g.ShowModal();
}

TEST_F(BarCode2dDb, ThePrintedListsCodesGiveBackTheirPagesLinesInColumns)
{
    TStringList linii;
    // Each line has 13 + 3 + 1 + 5 + 170 = 192 characters, so under a limit of 200 no two share a
    // page and seven lines give seven codes.
    for (int i = 0; i < 7; ++i)
        linii.Add("594000000001" + IntToStr(int64_t(i)) + ",0," + IntToStr(int64_t(i + 1)) + ",3.5," + Linie(170));
    TEBarCode2dCFG f(nullptr);
    f.Text = &linii;
    int pagini = 0, coloane = 0;
    std::vector<String> coduri, etichete;
    QImage pagina;
    // Takes the place of the preview window and reads the pictures and labels inside the call,
    // while the report and its dataset exist.
    TLBlRpt::OnShowPreview = [&](TLBlRpt &r)
    {
        pagini = r.PreviewPageCount();
        coloane = r.Columns;
        for (r.DataSet->First(); !r.DataSet->Eof(); r.DataSet->Next())
        {
            coduri.push_back(Decodat(r.DataSet->FieldByName("Imagine")->AsBytes()));
            etichete.push_back(r.DataSet->FieldByName("Text")->AsString());
        }
    };
    h.ExpectModal(
        [&](TCustomForm &)
        {
            f.Formate->SetItemIndex(9);
            f.SColoane->SetValue(3);
            f.ETitlu->SetText("Comanda 7");
            h.Click(f.BPrintAll);
            f.SetModalResult(mrCancel);
        });
    f.ShowModal();
    ASSERT_EQ(coduri.size(), 7u);
    EXPECT_EQ(coloane, 3);
    EXPECT_GE(pagini, 1);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(coduri[size_t(i)], linii.Strings(i)) << i;
        EXPECT_EQ(etichete[size_t(i)], IntToStr(int64_t(i + 1)) + ".");
    }
    // the preview as the user sees it
    TLBlRpt::OnShowPreview = nullptr;
    h.ExpectModal(
        [&](TCustomForm &)
        {
            // Registered inside the outer handler, just before the click that opens the preview,
            // so that it meets the preview and not the settings window.
            h.ExpectModal(
                [&](TCustomForm &p)
                {
                    pagina = h.Grab(&p);
                    p.SetModalResult(mrCancel);
                });
            h.Click(f.BPrintAll);
            f.SetModalResult(mrCancel);
        });
    f.ShowModal();
    String why;
    EXPECT_TRUE(h.MatchGolden(pagina, String(TESTS_FIXTURES) + "/bcs2d_pagina.png", &why)) << why.toStdString();
    // a line longer than a code holds: no list
    linii.Add(Linie(1501));
    f.Text = &linii;
    coduri.clear();
    String text;
    h.ExpectModal(
        [&](TCustomForm &)
        {
            // The answer to the message has to be waiting before the click, which does not return
            // until the message is closed.
            Mesaj(h, text);
            h.Click(f.BPrintAll);
            f.SetModalResult(mrCancel);
        });
    f.ShowModal();
    EXPECT_EQ(text, "Eroare conversie text");
    EXPECT_TRUE(coduri.empty());
}

TEST_F(BarCode2dDb, TheScanningWindowsLinesAreImportedWithoutTheBlankOnes)
{
    auto tabel = std::make_unique<TMemTable>();
    tabel->FieldDefs().Add("CodObiect", ftLargeint, 0);
    tabel->FieldDefs().Add("Cant", ftFloat, 0);
    tabel->CreateDataSet();
    TBCS b(18, TImportBCS, tabel.get(), tBCSText);
    // Positions of the columns in tabel, in the order they were defined above; the handler writes
    // by position.
    b.fld_CodObiect = 0;
    b.fld_Cant = 1;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &s = dynamic_cast<TEScanare2D &>(w);
            EXPECT_TRUE(s.FInScanare);
            EXPECT_FALSE(s.Bsalvare->Enabled());
            EXPECT_EQ(s.BScanare->Caption(), "Scanare cod BARE (F3)");
            // Four lines, of which one is empty and one holds only spaces; the two with text give
            // the two rows checked below.
            s.TextScanat->Lines()->SetText("5940000000011,0,2\r\n\r\n  \r\n5940000000028,0,1.5\r\n");
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&s), String(TESTS_FIXTURES) + "/bcs2d_scanare.png", &why))
                << why.toStdString();
            // 114 is the F3 key. It ends the scanning, and only then can the lines be saved.
            h.Key(s.TextScanat, 114);
            EXPECT_FALSE(s.FInScanare);
            EXPECT_TRUE(s.Bsalvare->Enabled());
            EXPECT_EQ(s.BScanare->Caption(), "Stop scanare cod BARE (F3)");
            h.Click(s.Bsalvare);
        });
    b.Import2dClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(tabel->RecordCount(), 2);
    tabel->First();
    EXPECT_EQ(tabel->Fields(0)->AsLargeInt(), 1);
    tabel->Next();
    EXPECT_DOUBLE_EQ(tabel->Fields(1)->AsFloat(), 1.5);
    // closed with "Renunt": nothing
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &s = dynamic_cast<TEScanare2D &>(w);
            // A line that would import is in the window, so the unchanged count of 2 shows that
            // BRenunt drops it.
            s.TextScanat->Lines()->SetText("5940000000011,0,2");
            h.Key(s.TextScanat, 114);
            h.Click(s.BRenunt);
        });
    b.Import2dClick(nullptr);
    EXPECT_EQ(tabel->RecordCount(), 2);
}
} // namespace
