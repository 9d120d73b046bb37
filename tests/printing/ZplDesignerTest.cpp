// The label printer designer on the sandbox: element layouts (printer metrics, continuation lines, quotes,
// barcodes, rotation), the window (texts stacked downwards, rights, the rotation menu, search, copies of a
// range), the label file, and a picture of the window.
#include "tests/framework/data/DataFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "printing/CTxtEti.h"
#include "printing/CZPL2.h"

#include "lists/Lista.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/os/AsBarcode.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/NumCtrls.h"

#include <QImage>
#include <QTemporaryDir>
#include <deque>

// Exercises TEZPL2 mostly through its own methods and controls, with elements placed on the label
// surface either by hand or by the designer. Geometry tests create an element, let SetElementProps
// measure and draw it, and then check sizes, positions and pixels. Window tests show the form,
// process messages and click, with answers for dialogs, menus and pick lists registered
// beforehand. Each test has its own program folder, and list 31 starts without a stored layout.
// Label content is checked as stream text or as the bytes of Eticheta.txt.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class Zpl : public DataFixture
{
protected:
    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;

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
        QLVDB_UserCode = 1;
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        SkipAllMessages = false;
        // The label file is written under the program folder, so pointing it at the temporary
        // folder keeps the tests from seeing each other's files.
        platform::SetProgramFolder(dir.path());
        Drept(true);
        // Tests that store no layout rely on list 31 having none, and those that do insert fixed
        // keys.
        conn->ExecSQLScalar("DELETE FROM qlvadmin.lbzpl1 WHERE listid = 31");
        conn->ExecSQLScalar("DELETE FROM qlvadmin.lbzpl WHERE listid = 31");
    }
    void TearDown() override
    {
        // OnPick is static and would otherwise keep answering the pick lists of later tests.
        TEZPL2::OnPick = nullptr;
        Quelvar_DeskTopApp = false;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        Qlv32_MainSQLConnection = nullptr;
        DataFixture::TearDown();
    }

    // The user's right to change label layouts
    void Drept(bool granted)
    {
        CloseDrepturiUser();
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 50);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger);
        DrepturiAccess->CreateDataSet();
        // The active index on the function code orders the table by the code a right is looked up
        // with.
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        DrepturiAccess->Append();
        DrepturiAccess->FieldByName("CodExternFunctie")->SetAsString("CONFIGETICHETA");
        DrepturiAccess->FieldByName("Acces")->SetAsInteger(granted ? 1 : 0);
        DrepturiAccess->Post();
    }

    // List 31 version 1: rows (name, price, copies)
    std::unique_ptr<TQlvLista> Lista(const std::vector<std::tuple<String, String, double>> &rows)
    {
        auto l = std::make_unique<TQlvLista>();
        l->FID = 31;
        l->FVer = 1;
        auto *t = new TMemTable(nullptr);
        t->FieldDefs().Add("NrCrt", ftInteger);
        t->FieldDefs().Add("GlobalID", ftInteger);
        t->FieldDefs().Add("DEN", ftString, 60);
        t->FieldDefs().Add("PRET", ftString, 20);
        t->FieldDefs().Add("EX", ftFloat);
        t->CreateDataSet();
        int n = 0;
        for (const auto &[den, pret, ex] : rows)
        {
            t->Append();
            t->FieldByName("NrCrt")->SetAsInteger(++n);
            t->FieldByName("GlobalID")->SetAsInteger(100 + n);
            t->FieldByName("DEN")->SetAsString(den);
            t->FieldByName("PRET")->SetAsString(pret);
            t->FieldByName("EX")->SetAsFloat(ex);
            t->Post();
        }
        l->FDataSet = t;
        return l;
    }

    // Puts a bare element on the surface, bypassing MakeElement. The 10 x 10 size is provisional
    // until SetElementProps measures the text. The surface is both owner and parent, so callers
    // must not delete the element.
    TElementEtichetaZPL *Element(TEZPL2 &f, TTipElement tip, const String &text, int font, int factor, int left = 0,
                                 int top = 0)
    {
        auto *e = new TElementEtichetaZPL(f.Eticheta);
        e->SetParent(f.Eticheta);
        e->SetTipElement(tip);
        e->SetBounds(left, top, 10, 10);
        e->SetText(text);
        e->FTipFont = font;
        e->FFactor = factor;
        return e;
    }

    // Answers the window's pick lists in order; -1 cancels
    void Picks(std::deque<int> answers)
    {
        // Shared because the stored callback outlives this function and uses up the answers over
        // several calls. When the answers run out, further lists are cancelled, so a wrong count
        // cannot trap a test in a loop.
        auto q = std::make_shared<std::deque<int>>(std::move(answers));
        TEZPL2::OnPick = [q](TEZPL2 &, const String &, const std::vector<String> &) {
            if (q->empty())
                return -1;
            const int a = q->front();
            q->pop_front();
            return a;
        };
    }

    // The message shown by the next modal form, answered with OK
    void ExpectMessage(Harness &h, String &text)
    {
        // Writes the caption through a reference while the form is open, so the string must
        // outlive the click that brings the message up.
        h.ExpectModal([&h, &text](TCustomForm &f) {
            auto &m = dynamic_cast<TMessageForm &>(f);
            text = m.MsgLAbel->Caption();
            h.Click(m.BtnOk);
        });
    }
};

TEST(ZplMetrics, WidthsAndHeightsOfThePrinterFonts)
{
    struct Case
    {
        TTipImprimanta tip;
        int font, factor, chars, width, height;
    };
    // ZPL counts a gap between characters, so ten characters have nine gaps. With factor 0 taken
    // as 1, four characters give 5 x 4 + 1 x 3 = 23. EPL2 font 3 has no such gap and is measured
    // in characters per inch instead.
    const Case cases[] = {
        {tiZPL2, 1, 2, 10, 118, 18},  // 5 x 2 x 10 + 1 x 2 x 9
        {tiZPL2, 6, 1, 3, 136, 60},
        {tiZPL2, 1, 0, 4, 23, 9},     // a factor below 1 counts as 1
        {tiZPL2, 9, 1, 2, 11, 0},     // a font outside the table: width 5, gap 1, no height
        {tiEPL2, 3, 1, 32, 448, 20},  // round(8 x 32 x 25.4 / 14.5)
        {tiEPL2, 5, 2, 1, 36, 96},
        {tiEPL2, 6, 1, 1, 10, 0},
    };
    for (const Case &c : cases)
    {
        const String text(c.chars, u'x');
        EXPECT_EQ(TEZPL2::LengthOfText(c.tip, text, c.font, c.factor), c.width) << c.font << "/" << c.factor;
        EXPECT_EQ(TEZPL2::FontHeight(c.tip, c.font, c.factor), c.height) << c.font << "/" << c.factor;
    }
}

TEST_F(Zpl, TextLayoutCutsLongTextsIntoContinuationLines)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 epl(nullptr, l.get(), tiEPL2);
    // The label's width decides where a text is cut, so the format is fixed before any element is
    // measured.
    epl.SetCurrentFormat(0); // 58 x 38
    // 14.5 x 58 / 25.4 - 1 = 32.1 characters fit
    const String forty = "0123456789abcdefghijABCDEFGHIJklmnopqrst";
    auto *e = Element(epl, teText, forty, 3, 1, 0, 10);
    // Receives the part of the text that did not fit, one string per continuation line, and stays
    // null when nothing was cut.
    std::unique_ptr<TStringList> over;
    epl.SetElementProps(e, over);
    EXPECT_EQ(e->Text(), forty.left(32));
    EXPECT_EQ(e->Width(), 448);
    EXPECT_EQ(e->Height(), 20);
    ASSERT_TRUE(over);
    ASSERT_EQ(over->Count(), 1);
    EXPECT_EQ(over->Strings(0), forty.mid(32));
    // The first continuation line goes two pixels below the element: 10 + 20 + 2 = 32. It becomes
    // an element of its own kind at the same left edge.
    epl.CreazaElemTextOverFlow(e->Top() + e->Height() + 2, *over, e);
    const auto els = epl.Elemente();
    ASSERT_EQ(els.size(), 2u);
    EXPECT_EQ(els[1]->TipElement(), teTextOverFlow);
    EXPECT_EQ(els[1]->Text(), forty.mid(32));
    EXPECT_EQ(els[1]->Top(), 10 + 20 + 2);
    EXPECT_EQ(els[1]->Left(), e->Left());

    // a text that its layout row rotates is never cut
    auto *r = Element(epl, teText, forty, 3, 1, 0, 100);
    // This is the angle from the layout row, not the element's present one. It alone is enough to
    // keep the text whole.
    r->FUnghiSablon = trPiPeDoi;
    // The list still holds the rest of the previous text, so finding it null afterwards shows that
    // the call resets it.
    epl.SetElementProps(r, over);
    EXPECT_FALSE(over);
    EXPECT_EQ(r->Text(), forty);

    // a column value or a parameter is not cut either
    auto *c = Element(epl, teArticol, forty, 3, 1, 0, 150);
    epl.SetElementProps(c, over);
    EXPECT_FALSE(over);
}

TEST_F(Zpl, TextLayoutSizesQuotesAndEmptyTexts)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    std::unique_ptr<TStringList> over;
    auto *e = Element(f, teText, "0123456789", 1, 2);
    f.SetElementProps(e, over);
    EXPECT_EQ(e->Width(), 118);
    EXPECT_EQ(e->Height(), 18);
    // Measuring also draws: the element's picture must exist after this call.
    EXPECT_FALSE(e->FBMP->Empty());

    // the quote stays in the text: each printer language quotes it in its own stream
    auto *q = Element(f, teText, "Vin \"Rosu\"", 3, 1);
    f.SetElementProps(q, over);
    EXPECT_EQ(q->Text(), "Vin \"Rosu\"");
    // In ZPL the field data runs up to ^FS, so a quote inside it needs no escaping.
    EXPECT_NE(TEZPL2::ZPLStream({q}, {58, 38}, {}, 1).indexOf("^FDVin \"Rosu\"^FS"), -1);

    auto *blank = Element(f, teText, "", 1, 1);
    f.SetElementProps(blank, over);
    // An empty text is replaced by ten spaces, which gives the element a width of 59 instead of
    // nothing to see or grab.
    EXPECT_EQ(blank->Text(), String(10, u' '));
    EXPECT_EQ(blank->Width(), 5 * 10 + 9);
}

TEST_F(Zpl, BarcodeLayoutKeepsItsDrawingForATextItCannotCarry)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    std::unique_ptr<TStringList> over;
    auto *e = Element(f, teBarCode, "5901234123457", 1, 1);
    // Type, bar width and bar height are set before the layout call, since the drawing is made
    // from them.
    e->FBarTyp = bcCodeEAN13;
    e->FBarWidth = 2;
    e->FBarHeight = 40;
    f.SetElementProps(e, over);
    const int w = e->Width(), h = e->Height();
    EXPECT_GT(w, 0);
    // The element is 15 pixels higher than its bars.
    EXPECT_EQ(h, 40 + 15);
    const QImage before = platform::testing::Harness().Grab(e);
    // EAN-13 carries digits only, so this text cannot be drawn. The layout has to leave size and
    // picture exactly as they were after the valid code.
    e->SetText("ABC");
    f.SetElementProps(e, over);
    EXPECT_EQ(e->Width(), w);
    EXPECT_EQ(e->Height(), h);
    EXPECT_TRUE(platform::testing::Harness().Grab(e) == before);
}

TEST_F(Zpl, RotationTurnsThePictureAndComesBack)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    auto *e = Element(f, teText, "Rotit", 3, 1, 20, 30);
    std::unique_ptr<TStringList> over;
    f.SetElementProps(e, over);
    const int w = e->Width(), h = e->Height();
    f.RotesteVertical(e, trPiPeDoi);
    EXPECT_EQ(e->FAngle, trPiPeDoi);
    EXPECT_EQ(e->Width(), h);
    EXPECT_EQ(e->Height(), w);
    int uw = 0, uh = 0;
    // Asks for the size the element would have at another angle. Going from 90 degrees back to
    // zero, that is the original width and height.
    f.GetNewDimAfterRotOriz(e, trZero, uw, uh);
    EXPECT_EQ(uw, w);
    EXPECT_EQ(uh, h);
    // Both angles lie on the side, so width and height must not be swapped a second time.
    f.RotesteVertical(e, trTreiPiPeDoi); // from one rotation straight to another
    EXPECT_EQ(e->Width(), h);
    f.RotesteOrizontal(e, trPi);
    EXPECT_EQ(e->FAngle, trPi);
    EXPECT_EQ(e->Width(), w);
    // Back at zero the element must have its first size again, so no rounding or extra swap may
    // build up over the turns.
    f.RotesteOrizontal(e, trZero);
    EXPECT_EQ(e->FAngle, trZero);
    EXPECT_EQ(e->Width(), w);
    EXPECT_EQ(e->Height(), h);
    EXPECT_EQ(e->Text(), "Rotit");
}

TEST_F(Zpl, RotatedPicturesMoveEveryPixel)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    // a 3 x 2 picture with its top-left pixel black
    f.ManImg->Picture()->Bitmap()->SetSize(3, 2);
    f.ClearImg(f.ManImg);
    // Set after ClearImg, which would paint over it.
    f.ManImg->Picture()->Bitmap()->Canvas()->SetPixel(0, 0, clBlack);
    struct Case
    {
        TRotAngle a;
        int w, h, x, y;
    };
    for (const Case c : {Case{trPiPeDoi, 2, 3, 1, 0}, Case{trTreiPiPeDoi, 2, 3, 0, 2}, Case{trPi, 3, 2, 2, 1}})
    {
        // Each case starts from the unchanged source picture and draws into the second image, so
        // the turns do not add up. The turn is clockwise: at 90 degrees the top-left pixel of the
        // 3 x 2 picture lands at the top right of a 2 x 3 one, (1, 0).
        f.RotesteElement(f.ManImg, f.ManImg2, c.a, teText);
        TBitmap *d = f.ManImg2->Picture()->Bitmap();
        EXPECT_EQ(d->Width(), c.w) << int(c.a);
        EXPECT_EQ(d->Height(), c.h) << int(c.a);
        // The mask drops the top byte, leaving just the three colour bytes to compare.
        EXPECT_EQ(d->Canvas()->Pixels(c.x, c.y) & 0xFFFFFF, clBlack) << int(c.a);
        // The pixel (0, 1) exists in both shapes and is not a target in these three cases, so
        // white is expected each time. This catches a turn that blackens more than one pixel.
        EXPECT_EQ(d->Canvas()->Pixels(0, 1) & 0xFFFFFF, c.x == 0 && c.y == 1 ? clBlack : clWhite) << int(c.a);
    }
}

TEST_F(Zpl, TextsStackDownwardsTwoPixelsApart)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.SetCurrentFormat(0); // 58 x 38: 304 pixels high
    f.Stergetoateelementele1Click(nullptr);
    // "Parametri sistem", "Data listarii" three times, then cancel both lists
    Picks({2, 0, 0, 0, -1, -1});
    // One click runs through the whole answer queue: 2 opens the system parameters, each 0 adds a
    // date element, and the two -1 answers leave the inner and then the outer list.
    f.STextClick(nullptr);
    auto els = f.Elemente();
    ASSERT_EQ(els.size(), 3u);
    EXPECT_EQ(els[0]->Top(), 2);
    // The gap is taken from the real bottom of the element above, so the check holds whatever
    // height the font gives.
    for (size_t i = 1; i < els.size(); ++i)
        EXPECT_EQ(els[i]->Top(), els[i - 1]->Top() + els[i - 1]->Height() + 2);
    EXPECT_EQ(els[0]->FFieldName, "<&_da>");
    EXPECT_EQ(els[0]->FTipFont, 3);
    EXPECT_EQ(els[0]->elAlign(), elAlCenter);
    EXPECT_EQ(els[0]->Left(), (f.Eticheta->Width() - els[0]->Width()) / 2);
    // the surface fills up: the next one goes at 5 x the number of elements
    while (f.Elemente().back()->Top() + f.Elemente().back()->Height() + 18 < 304)
    {
        // Each pass adds one element and then cancels both lists, so the loop moves towards the
        // bottom edge and ends.
        Picks({2, 1, -1, -1});
        f.STextClick(nullptr);
    }
    Picks({2, 1, -1, -1});
    f.STextClick(nullptr);
    els = f.Elemente();
    // The count includes the new element, because the elements are fetched after it was added.
    EXPECT_EQ(els.back()->Top(), 5 * int(els.size()));
    EXPECT_EQ(els.back()->FFieldName, "<&_or>");
}

TEST_F(Zpl, WithoutTheRightTheLayoutCannotChange)
{
    // The right is withdrawn before the designer is built, so the window opens already locked.
    Drept(false);
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.Show();
    Harness h;
    h.ProcessMessages();
    EXPECT_FALSE(f.Eticheta->Enabled());
    EXPECT_FALSE(f.CDimEticheta->Enabled());
    EXPECT_FALSE(f.NrExemplare->Enabled());
    // These buttons stay clickable but answer with a message. A fresh expectation is registered
    // for each click, since each one serves a single dialog.
    for (TButton *b : {f.SText, f.SCodBar, f.SRot, f.sImage, f.SEdit})
    {
        String msg;
        ExpectMessage(h, msg);
        h.Click(b);
        EXPECT_TRUE(msg.contains("Nu ai acces la aceasta optiune")) << b->Name().toStdString();
    }
    EXPECT_TRUE(f.Elemente().empty());
    // browsing stays: the navigator and the print buttons are there
    EXPECT_TRUE(f.NextButton->Enabled());
    EXPECT_TRUE(f.BPrint->Enabled());
    f.Hide();
}

TEST_F(Zpl, RotationMenuNeedsACurrentElement)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.Stergetoateelementele1Click(nullptr);
    f.Show();
    Harness h;
    h.ProcessMessages();
    String msg;
    ExpectMessage(h, msg);
    h.Click(f.SRot);
    EXPECT_TRUE(msg.contains("Nu ai selectat nici un element de pe eticheta")) << msg.toStdString();
    TElementEtichetaZPL *e = f.MakeElement(true, teText, "Rotit", 3, 0, elAlLeft, String(), 1);
    // Kept from before the turn: after 90 degrees this width has to show up as the height.
    const int w = e->Width();
    // Clicking inside the element makes it the current one, which the rotation menu needs.
    h.Click(e, 3, 3);
    EXPECT_EQ(f.ElementCurent, e);
    // The handler returns the item to choose. It is registered before the click because the menu
    // opens during it.
    h.ExpectPopup([](TPopupMenu &m) { return m.Items()->Find("90 grade"); });
    h.Click(f.SRot);
    EXPECT_EQ(e->FAngle, trPiPeDoi);
    EXPECT_EQ(e->Height(), w);
    // the surface's menu rotates the same way
    f.RotireClick(trZero);
    EXPECT_EQ(e->FAngle, trZero);
    // deleting the current element forgets it
    f.Stergeelementulcurent1Click(nullptr);
    // The element no longer exists, so keeping the pointer would leave the next command working on
    // freed memory.
    EXPECT_EQ(f.ElementCurent, nullptr);
    EXPECT_TRUE(f.Elemente().empty());
    f.Hide();
}

TEST_F(Zpl, DelayIsKeptBetweenOpenings)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    {
        TEZPL2 f(nullptr, l.get(), tiEPL2);
        EXPECT_EQ(static_cast<TCustomForm &>(f).Caption(), "Etichete pentru imprimante compatibile EPL II");
        f.Show();
        f.EDelay->SetText("4");
        f.Close();
    }
    // A window for the other printer kind that is never shown: the delay is therefore loaded
    // during construction and shared by both kinds. The 4 seconds typed in become 4000
    // milliseconds.
    TEZPL2 g(nullptr, l.get(), tiZPL2);
    EXPECT_EQ(g.EDelay->Text(), "4");
    EXPECT_EQ(g.glb_Delay, 4000);
    EXPECT_EQ(static_cast<TCustomForm &>(g).Caption(), "Etichete pentru imprimante compatibile ZPL II");
}

TEST_F(Zpl, CopiesComboOffersTheListsNumberColumns)
{
    auto l = Lista({{"Paine", "3,50", 2}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.Show();
    Harness h;
    h.ProcessMessages();
    // One entry for a number typed by hand and one for EX. NrCrt and GlobalID are number columns
    // too but are not offered.
    ASSERT_EQ(f.NrExemplare->Items()->Count(), 2);
    EXPECT_EQ(f.NrExemplare->Items()->Strings(0), "Valoare introdusa manual ");
    EXPECT_EQ(f.NrExemplare->Items()->Strings(1), "Valoare camp EX");
    EXPECT_TRUE(f.PNumarExemplare->Visible());
    // Lowered first, so that the flag found raised below comes from the choice of the column.
    f.NeedSaveSablon = false;
    f.NrExemplare->SetItemIndex(1);
    f.NrExemplareClick(nullptr);
    EXPECT_EQ(f.FNumeCampExemplare, "EX");
    EXPECT_TRUE(f.NeedSaveSablon);
    // The field for a typed number is hidden once a column supplies the copies.
    EXPECT_FALSE(f.PNumarExemplare->Visible());
    f.Hide();
}

TEST_F(Zpl, LabelFileIsWrittenInTheProgramFolder)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.Stergetoateelementele1Click(nullptr);
    f.MakeElement(false, teText, "Mărțișor", 1, 0, elAlLeft, String(), 1);
    // The old file is made longer than the new label. If writing did not truncate it, the x bytes
    // would remain behind ^XZ and the check of the ending would fail.
    WriteFileBytes(ManDrive + "Eticheta.txt", QByteArray(5000, 'x'));
    TSetariListareEticheta s;
    s.Exemplare = 3;
    f.CopieElementeZPLInFisier(false, s);
    const QByteArray bytes = ReadFileBytes(ManDrive + "Eticheta.txt");
    EXPECT_TRUE(ManDrive.startsWith(dir.path()));
    EXPECT_TRUE(bytes.endsWith("^PQ3,0,1,Y\r\n^XZ\r\n"));
    // the ANSI code page of the system: windows-1250
    EXPECT_NE(bytes.indexOf("M\xe3r\xfei\xbaor"), -1) << bytes.toStdString();

    // EPL2: an empty label shows its message and leaves no new file
    TEZPL2 e(nullptr, l.get(), tiEPL2);
    e.Stergetoateelementele1Click(nullptr);
    // The ZPL part left a file here, which has to go before its absence can prove anything.
    DeleteFile(ManDrive + "Eticheta.txt");
    Harness h;
    String msg;
    ExpectMessage(h, msg);
    EXPECT_FALSE(e.CopieElementeEPLInFisier(false, s));
    EXPECT_TRUE(msg.contains("Eticheta nu contine nici un element")) << msg.toStdString();
    EXPECT_FALSE(FileExists(ManDrive + "Eticheta.txt"));
}

} // namespace

namespace
{
TEST_F(Zpl, DesignerPicture)
{
    auto l = Lista({{"Paine alba", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.Stergetoateelementele1Click(nullptr);
    f.MakeElement(true, teText, "Paine alba", 4, 0, elAlCenter, "DEN", 1);
    f.MakeElement(true, teText, "Pret: 3,50 lei", 3, 0, elAlLeft, "PRET", 1);
    // MakeElement takes no barcode type as an argument, so the type is chosen on Barcode1 before
    // the element is made.
    f.Barcode1->SetTyp(bcCodeEAN13);
    f.MakeElement(true, teBarCode, "5901234123457", 2, 60, elAlCenter, String(), 1);
    TElementEtichetaZPL *r = f.MakeElement(false, teText, "90", 2, 0, elAlRight, String(), 1);
    f.RotesteVertical(r, trPiPeDoi);
    f.Show();
    Harness h;
    h.ProcessMessages();
    String why;
    // The picture holds fixed texts and no date or time, so it can be compared with a stored one.
    // The last argument receives the reason for a mismatch.
    EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/zpl/EZPL2.png", &why)) << why.toStdString();
    f.Hide();
}
} // namespace

namespace
{
// List 31's stored layout: the name column as a text, copies from EX
void Layout(TQlvSQLConnection *conn)
{
    conn->ExecSQLScalar("INSERT INTO qlvadmin.lbzpl (listid, listver, format, campexemplare) VALUES (31, 1, 0, 'EX')");
    conn->ExecSQLScalar("INSERT INTO qlvadmin.lbzpl1 (listid, listver, indexlocal, tipelement, unghi, tipfont, aliniere, "
                        "tipean, numecamp, text, stanga, sus, latime, inaltime, inaltimebarcod, factor) VALUES "
                        "(31, 1, 1, 3, 0, 2, 0, 1, 'DEN', 'den', 10, 10, 100, 11, 0, 1)");
}

TEST_F(Zpl, SearchFindsATextIgnoringCase)
{
    Layout(conn);
    auto l = Lista({{"Paine alba", "3,50", 1}, {"Lapte DULCE 1L", "6,20", 1}, {"Unt", "9,00", 1},
                    {"Iaurt dulce", "2,10", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.Show();
    Harness h;
    h.ProcessMessages();
    EXPECT_EQ(f.PPageNr->Caption(), "1 / 4");
    h.SetText(f.ECautatext, "   ");
    h.Click(f.BSearch); // only spaces: nothing happens, no message
    EXPECT_EQ(f.NumarEticheta(), 1);
    h.SetText(f.ECautatext, "dulce");
    // Searching on is possible only after a first hit, so the button is still off at this point.
    EXPECT_FALSE(f.BSearchNext->Enabled());
    h.Click(f.BSearch);
    EXPECT_EQ(f.NumarEticheta(), 2);
    EXPECT_EQ(f.PPageNr->Caption(), "2 / 4");
    ASSERT_EQ(f.Elemente().size(), 1u);
    EXPECT_EQ(f.Elemente()[0]->Text(), "Lapte DULCE 1L");
    EXPECT_TRUE(f.BSearchNext->Enabled());
    h.Click(f.BSearchNext);
    // Label 3, "Unt", is passed over, and "Iaurt dulce" on label 4 matches.
    EXPECT_EQ(f.NumarEticheta(), 4);
    String msg;
    ExpectMessage(h, msg);
    h.Click(f.BSearchNext);
    EXPECT_TRUE(msg.contains("Sfarsit fisier")) << msg.toStdString();
    // A search that reaches the end leaves the label on show where it was.
    EXPECT_EQ(f.NumarEticheta(), 4);
    // Enter in the edit searches from the first label; a new text turns "next" off
    h.SetText(f.ECautatext, "PAINE");
    EXPECT_FALSE(f.BSearchNext->Enabled());
    // Started from label 4, the search still finds label 1, and "PAINE" matches "Paine alba".
    h.Key(f.ECautatext, 13);
    EXPECT_EQ(f.NumarEticheta(), 1);
    f.Hide();
}

TEST_F(Zpl, EditingAColumnElementKeepsItsFieldName)
{
    Layout(conn);
    auto l = Lista({{"Paine alba", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.Show();
    Harness h;
    h.ProcessMessages();
    ASSERT_EQ(f.Elemente().size(), 1u);
    TElementEtichetaZPL *e = f.Elemente()[0];
    // Makes the element the current one, which is what the edit button works on.
    f.OnElementFocusat(e);
    h.ExpectModal([&h](TCustomForm &ed) {
        auto &t = dynamic_cast<TETxtEti &>(ed);
        t.RE->SetText("Paine neagra");
        // The combo counts from 0 and the fonts from 1, so item 3 is font 4.
        t.CTipFont->SetItemIndex(3);
        h.Click(t.Bok);
    });
    h.Click(f.SEdit);
    ASSERT_EQ(f.Elemente().size(), 1u);
    // Editing may replace the element, so it is fetched again, and the old pointer is not used
    // after this point.
    TElementEtichetaZPL *n = f.Elemente()[0];
    EXPECT_EQ(n->Text(), "Paine neagra");
    EXPECT_EQ(n->FFieldName, "DEN");
    EXPECT_EQ(n->FTipFont, 4);
    EXPECT_EQ(n->Left(), 10);
    EXPECT_EQ(n->Top(), 10);
    // the freed element is forgotten
    EXPECT_TRUE(f.ElementCurent == nullptr || f.ElementCurent == n);
    f.Hide();
}

TEST_F(Zpl, ARangeTakesTheLabelsOwnCopies)
{
    Layout(conn);
    auto l = Lista({{"Paine", "3,50", 3}, {"Unt", "9,00", 0}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    TSetariListareEticheta s;
    s.Exemplare = 7;
    // True takes the label's own copies, 3 from EX, and ignores the 7 in the settings. False does
    // the opposite.
    f.CopieElementeZPLInFisier(true, s);
    EXPECT_TRUE(ReadFileBytes(ManDrive + "Eticheta.txt").contains("^PQ3,0,1,Y\r\n")) << "the label's own number";
    f.CopieElementeZPLInFisier(false, s);
    EXPECT_TRUE(ReadFileBytes(ManDrive + "Eticheta.txt").contains("^PQ7,0,1,Y\r\n")) << "the dialog's number";
    // Moves on to "Unt", whose EX is 0, to show the lower limit of one copy in the EPL2 stream.
    f.NextButtonClick(nullptr);
    f.CopieElementeEPLInFisier(true, s);
    EXPECT_TRUE(ReadFileBytes(ManDrive + "Eticheta.txt").endsWith("P1,1\r\n")) << "copies below 1 give 1";
}
} // namespace

namespace
{
TEST_F(Zpl, DraggingShowsThePositionInMillimetres)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.Stergetoateelementele1Click(nullptr);
    TElementEtichetaZPL *e = f.MakeElement(false, teText, "Mutat", 3, 0, elAlLeft, String(), 1);
    // 84 / 8 = 10.5 and 36 / 8 = 4.5 both lie exactly halfway, so "11-5" shows that halves are
    // rounded up and not to the nearest even number, which would give 10 and 4.
    e->SetBounds(84, 36, e->Width(), e->Height());
    f.Show();
    Harness h;
    h.ProcessMessages();
    // The handler is called directly with a point inside the element. The hint follows the
    // pointer: 84 + 5 + 10 = 99 from the left and 36 + 5 + 20 = 61 from the top.
    f.MyMouseMove(e, TShiftState{ssLeft}, 5, 5);
    EXPECT_TRUE(e->FHint->Visible());
    EXPECT_EQ(e->FHint->Caption(), "11-5"); // 84 / 8 and 36 / 8, rounded
    EXPECT_EQ(e->FHint->Left(), 84 + 5 + 10);
    EXPECT_EQ(e->FHint->Top(), 36 + 5 + 20);
    f.RotesteOrizontal(e, trPi);
    f.MyMouseMove(e, TShiftState{ssLeft}, 5, 5);
    EXPECT_EQ(e->FHint->Caption(), IntToStr(84 + e->Width()) + "-" + IntToStr(36 + e->Height()));
    f.MyMouseUp(e, mbLeft, {}, 5, 5);
    EXPECT_FALSE(e->FHint->Visible());
    // moving without the button held shows nothing
    f.MyMouseMove(e, {}, 5, 5);
    EXPECT_FALSE(e->FHint->Visible());
    f.Hide();
}
} // namespace

namespace
{
TEST_F(Zpl, SurfaceMenuDeletesAllElements)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.MakeElement(true, teText, "unu", 3, 0, elAlLeft, String(), 1);
    f.MakeElement(true, teText, "doi", 3, 0, elAlLeft, String(), 1);
    f.Show();
    Harness h;
    h.ProcessMessages();
    String opened;
    h.ExpectPopup([&opened](TPopupMenu &m) {
        opened = m.Name();
        return m.Items()->Find("Sterge toate elementele");
    });
    // Three pixels inside the bottom right corner, clear of the two elements stacked at the top
    // left, so the surface's own menu opens and not that of an element.
    h.RightClick(f.Eticheta, f.Eticheta->Width() - 3, f.Eticheta->Height() - 3);
    EXPECT_EQ(opened, "PopupMenu1");
    EXPECT_TRUE(f.Elemente().empty());
    f.Hide();
}
} // namespace

namespace
{
TEST_F(Zpl, EditableTextGivesOneElementPerLine)
{
    auto l = Lista({{"Paine", "3,50", 1}});
    TEZPL2 f(nullptr, l.get(), tiZPL2);
    f.Stergetoateelementele1Click(nullptr);
    f.Show();
    Harness h;
    h.ProcessMessages();
    // Starts at a value that no selected item has, so the check also fails if the editor was never
    // opened.
    int fontShown = -1;
    h.ExpectModal([&h, &fontShown](TCustomForm &ed) {
        auto &t = dynamic_cast<TETxtEti &>(ed);
        fontShown = t.CTipFont->ItemIndex();
        t.RE->SetText("Prima linie\nA doua");
        t.SFactor->SetValue(2);
        h.Click(t.Bok);
    });
    // 1 opens the text editor, and -1 then closes the list when it comes back.
    Picks({1, -1});
    h.Click(f.SText);
    // The editor proposes item 2, which is font 3, and the elements made from it carry that font.
    EXPECT_EQ(fontShown, 2);
    const auto els = f.Elemente();
    ASSERT_EQ(els.size(), 2u);
    EXPECT_EQ(els[0]->Text(), "Prima linie");
    EXPECT_EQ(els[1]->Text(), "A doua");
    for (auto *e : els)
    {
        EXPECT_EQ(e->FTipFont, 3);
        EXPECT_EQ(e->FFactor, 2);
        EXPECT_TRUE(e->FFieldName.isEmpty());
    }
    EXPECT_EQ(els[1]->Top(), els[0]->Top() + els[0]->Height() + 2);
    f.Hide();
}
} // namespace

// An inch mark in an article's name reaches the printer inside its field on both languages, after the designer
// laid the element out as well as straight from the list
TEST_F(Zpl, InchMarkInAnArticleNameStaysInsideItsField)
{
    auto l = Lista({{"Cui 2\"", "3,50", 1}});
    for (TTipImprimanta tip : {tiEPL2, tiZPL2})
    {
        TEZPL2 f(nullptr, l.get(), tip);
        std::unique_ptr<TStringList> over;
        auto *e = Element(f, teText, "Cui 2\"", 3, 1, 10, 20);
        f.SetElementProps(e, over);
        ASSERT_EQ(e->Text(), "Cui 2\"");
        // In EPL2 the text stands between quotes, so the inch mark is written as \" or it would
        // end the text early. ZPL ends the field with ^FS and takes the mark unchanged.
        const String s = tip == tiEPL2 ? TEZPL2::EPLStream({e}, {58, 38}, {}, 1) : TEZPL2::ZPLStream({e}, {58, 38}, {}, 1);
        if (tip == tiEPL2)
            EXPECT_NE(s.indexOf(",N,\"Cui 2\\\"\"\r\n"), -1) << s.toStdString();
        else
            EXPECT_NE(s.indexOf("^FDCui 2\"^FS"), -1) << s.toStdString();
    }
}
