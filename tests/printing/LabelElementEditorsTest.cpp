// The editors of a text element and of a bar code element of a label for a label printer.
#include "printing/CBarEti.h"
#include "printing/CTxtEti.h"

#include "../framework/controls/FormsTestEnv.h"
#include "DialogTestParts.h"

#include "platform/os/AsBarcode.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

// Drives the two label element editors by setting their controls and reading back what the form,
// its paragraph or its Barcode1 component then holds. The text editor is built anew for each
// printer language. The bar code tests share a fixture that gives every test a fresh dialog. Its
// ShowAndClose runs the dialog modally for checks on what showing itself does, while the other
// tests work on a dialog that is never shown.
FORMS_TEST_ENVIRONMENT;

namespace {

using platform::BarcodeType;
using platform::testing::Harness;

TEST(TextElementEditor, FontsFollowThePrinterLanguage)
{
    struct Case { TTipImprimanta lang; QStringList fonts; };
    // ZPL2 fonts are letters, with "C, D" as one entry, so its list has six entries. An unknown
    // language gets the same five numbered fonts as EPL2.
    const Case cases[] = {
        {tiZPL2, {"A", "B", "C, D", "E", "F", "G"}},
        {tiEPL2, {"1.   20.3 CPI", "2.   16.3 CPI", "3.   14.5 CPI", "4.   12.7 CPI", "5.    5.6 CPI"}},
        {tiUnknown, {"1.   20.3 CPI", "2.   16.3 CPI", "3.   14.5 CPI", "4.   12.7 CPI", "5.    5.6 CPI"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TETxtEti> f(NewForm<TETxtEti>(nullptr, c.lang));
        EXPECT_EQ(Items(f->CTipFont), c.fonts) << int(c.lang);
        EXPECT_EQ(f->TipImprimanta, c.lang);
        EXPECT_EQ(f->TipText, teText);
        EXPECT_EQ(f->SFactor->Value(), 1);
        EXPECT_EQ(f->Raliniere->ItemIndex(), 0);
        EXPECT_FALSE(f->PAliniere->Visible());
    }
}

TEST(TextElementEditor, AlignmentComesBackFromTheParagraph)
{
    std::unique_ptr<TETxtEti> f(NewForm<TETxtEti>(nullptr, tiZPL2));
    f->RE->SetText("Pret 12,50");
    struct Case { int item; TAlignment para; TElAlign al; };
    // Item 0 comes last because a new form already stands on it. Tested first, it would pass even
    // if the control did nothing; after item 1 it has to change the paragraph back.
    for (const Case c : {Case{2, taRightJustify, elAlRight}, Case{1, taCenter, elAlCenter}, Case{0, taLeftJustify, elAlLeft}}) {
        f->Raliniere->SetItemIndex(c.item);
        EXPECT_EQ(f->RE->Paragraph()->Alignment(), c.para) << c.item;
        EXPECT_EQ(f->TextAlignment, c.al) << c.item;
    }
}

struct BarEti : ::testing::Test
{
    // The harness is declared before the dialog, so it is destroyed after it and outlives the form
    // it drives.
    Harness h;
    std::unique_ptr<TEBarEti> f{NewForm<TEBarEti>(nullptr)};
    // the dialog as its caller shows it: filled, shown, closed
    void ShowAndClose(const std::function<void()>& whileShown = {})
    {
        // The handler must be registered before ShowModal, which returns only once the form is
        // closed. Setting the modal result is what ends it. An empty whileShown tests false and is
        // skipped.
        h.ExpectModal([&](TCustomForm& d) {
            if (whileShown)
                whileShown();
            d.SetModalResult(mrOk);
        });
        f->ShowModal();
    }
};

TEST_F(BarEti, StartsOnTheDesignedCode)
{
    EXPECT_EQ(f->Barcode1->Typ(), BarcodeType::CodeEAN13);
    EXPECT_EQ(f->Barcode1->Text(), "22938657");
    EXPECT_EQ(f->Barcode1->Modul(), 2);
    EXPECT_EQ(f->Barcode1->Height(), 60);
    // Later tests pick by position in this list: 0 is EAN8, 3 is Code39 and 4 is the empty entry
    // that names no type.
    EXPECT_EQ(Items(f->ComboBox1), (QStringList{"CodeEAN8", "CodeEAN13", "CodeEAN128A", "CodeEAN39", ""}));
    EXPECT_EQ(f->SpinEdit1->MinValue(), 1);
    EXPECT_EQ(f->SpinEdit1->MaxValue(), 4);
    EXPECT_EQ(f->SpinEdit2->MinValue(), 5);
    EXPECT_EQ(f->SpinEdit2->MaxValue(), 1000);
}

TEST_F(BarEti, ShowingTakesTypeAndSizesFromTheCodeAndHidesTheColumnOutsideAList)
{
    struct Case { BarcodeType typ; int item; };
    // The dialog starts on EAN13, item 1, so the order 3, 0, 1, 2 makes each case a real change
    // from the one before.
    for (const Case c : {Case{BarcodeType::Code39, 3}, Case{BarcodeType::CodeEAN8, 0}, Case{BarcodeType::CodeEAN13, 1},
                         Case{BarcodeType::CodeEAN128A, 2}}) {
        f->Barcode1->SetText("1234567");
        f->Barcode1->SetTyp(c.typ);
        // 3 and 40 differ from the designed 2 and 60, so finding them in the spin edits proves
        // that showing copied them from the component.
        f->Barcode1->SetModul(3);
        f->Barcode1->SetHeight(40);
        // The starting values are all wrong answers, so the checks also fail if the handler never
        // runs.
        int item = -1, modul = 0, height = 0;
        bool coloana = true;
        ShowAndClose([&] {
            item = f->ComboBox1->ItemIndex();
            modul = f->SpinEdit1->Value();
            height = f->SpinEdit2->Value();
            coloana = f->PColoana->Visible();
        });
        EXPECT_EQ(item, c.item);
        EXPECT_EQ(modul, 3);
        EXPECT_EQ(height, 40);
        EXPECT_FALSE(coloana) << "no list, no column button";
    }
    // The same dialog has already been shown with the column hidden, so visibility has to be
    // worked out again at each showing.
    f->FromListe = true;
    bool coloana = false;
    ShowAndClose([&] { coloana = f->PColoana->Visible(); });
    EXPECT_TRUE(coloana);
}

TEST_F(BarEti, ChoosingEan8KeepsTheFirstEightDigits)
{
    h.SetText(f->TCodBare, "5941234567899");
    // Editing the code must reach the component first, or the cut tested below would start from
    // another text.
    ASSERT_EQ(f->Barcode1->Text(), "5941234567899");
    f->ComboBox1->SetItemIndex(0);
    // The test calls the click handler itself after selecting the entry. The result is a plain cut
    // of the text, 5941234567899 to 59412345.
    f->ComboBox1Click(f->ComboBox1);
    EXPECT_EQ(f->TCodBare->Text(), "59412345");
    EXPECT_EQ(f->Barcode1->Typ(), BarcodeType::CodeEAN8);
}

TEST_F(BarEti, TheEmptyTypeKeepsThePreviousOne)
{
    // Code39 is not the designed type, so keeping it can be told apart from falling back to EAN13.
    f->ComboBox1->SetItemIndex(3);
    f->ComboBox1Click(f->ComboBox1);
    ASSERT_EQ(f->Barcode1->Typ(), BarcodeType::Code39);
    f->ComboBox1->SetItemIndex(4);
    f->ComboBox1Click(f->ComboBox1);
    EXPECT_EQ(f->Barcode1->Typ(), BarcodeType::Code39);
}

TEST_F(BarEti, ARefusedCodeTurnsInto123)
{
    h.SetText(f->TCodBare, "ABC");
    EXPECT_EQ(f->TCodBare->Text(), "123");
    EXPECT_EQ(f->Barcode1->Text(), "123");
    // a code that even 123 does not fit keeps the last one the component took
    f->ComboBox1->SetItemIndex(0);
    f->ComboBox1Click(f->ComboBox1);
    // The component already holds 123 from the EAN13 step, so it must still read 123 here, whether
    // or not it accepts that text as an EAN8.
    h.SetText(f->TCodBare, "12X");
    EXPECT_EQ(f->TCodBare->Text(), "123");
    EXPECT_EQ(f->Barcode1->Text(), "123");
}

TEST_F(BarEti, WidthAndHeightRedrawTheCode)
{
    h.SetText(f->TCodBare, "5941234567899");
    // Counts the black pixels of row 10, which crosses each bar once, so the sum is the total
    // width of the bars. It needs bars that reach below row 10.
    auto black = [&] {
        int n = 0;
        const QImage img = h.Grab(f->Image1);
        for (int x = 0; x < img.width(); ++x)
            n += h.Pixel(img, x, 10) == clBlack;
        return n;
    };
    // The designed width is 2, so the test first goes down to 1 for a base. Bars of 1, 2 and 3
    // pixels then become 2, 4 and 6, and the sum doubles from 6 to 12.
    f->SpinEdit1->SetValue(1);
    const int thin = black();
    f->SpinEdit1->SetValue(2);
    EXPECT_EQ(f->Barcode1->Modul(), 2);
    EXPECT_EQ(black(), 2 * thin) << "every bar twice as wide";
    f->SpinEdit2->SetValue(8);
    EXPECT_EQ(f->Barcode1->Height(), 8);
    // A new grab is needed because the earlier images show the old height. Rows are scanned
    // downwards, so the last hit is the lowest; a height of 8 fills rows 0 to 7.
    const QImage img = h.Grab(f->Image1);
    int lastBlackRow = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (h.Pixel(img, x, y) == clBlack)
                lastBlackRow = y;
    EXPECT_EQ(lastBlackRow, 7);
}

}
