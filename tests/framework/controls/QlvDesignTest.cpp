/*
 * Pins the values a TDesignObj holds after its theme comes from the built-in settings, an ini
 * section or an exported file, and the form palette after Design.ini is read. The fixture points
 * the program folder at a temporary directory, and the tests write small ini files there to be
 * read back. DesignObj and Qlv_ModuleID are globals that outlive a single test, so what a test
 * changes in them must be put back by SetUp or by the test itself.
 */
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvTitle.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class DesignTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(dir_.path() + "/");
        // Only empty slots are filled, so the objects live on from test to test and keep whatever
        // a test stored in them.
        for (auto& d : DesignObj)
            if (!d)
                d = new TDesignObj();
        // Set again before each test because the module id selects the ini section letter, and one
        // test leaves it at 7.
        Qlv_ModuleID = 1;
    }
    // The QFile destructor closes the file, so the text is on disk once this returns. A failed
    // ASSERT_TRUE leaves only this helper, and the calling test carries on.
    void Write(const String& name, const char* text)
    {
        QFile f(dir_.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    String Path(const String& name) const { return dir_.path() + "/" + name; }
    QTemporaryDir dir_;
};
}

TEST_F(DesignTest, BuiltInDarkLightAndTextThemes)
{
    TDesignObj d;
    d.SetDark();
    EXPECT_EQ(d.StartTabColor, 0x414141);
    EXPECT_EQ(d.StartTabInactivColor, GetDarker(0x414141, 5));
    d.SetLight();
    EXPECT_EQ(d.StartBkColor, 0xB7B7B7);
    EXPECT_EQ(d.ViewColor, 0xB1AC81) << "the light theme leaves the view colours alone";
    EXPECT_EQ(d.ViewSelColor, 0x9FD258);

    struct Case { int tip; TQlvModuleKind kind; int tipAfter; TColor tab, bk, vtitle, menuSel; int boriz; };
    const Case cases[] = {
        {3, mDate, 3, 0x727272, 0x7E7E7E, 0xFFFFFF, 0x3686FE, 1},
        {4, mDate, 4, 0x979797, 0x8A8A8A, 1, 0x46B1F9, 0},
        {9, mDate, 9, 0x79A3F0, 0x9A9A9A, 0, 0x0B0B0B, 0},
        {10, mDate, 2, 0xC6CFFB, 0xE3E3E3, 1, 0x46B1F9, 1},     // theme 10 turns custom
        {11, mDate, 3, 0x976A28, 0xBFBFBF, 0x000000, 0x3686FE, 0},
        {12, mListe, 4, 0xCCCCCC, 0xB7B7B7, 0x000000, 0x3686FE, 0},
    };
    for (const Case& c : cases) {
        // A fresh object per row is needed because a theme may leave some fields untouched, as
        // SetLight does with the view colours, and an earlier row would then show through.
        TDesignObj t;
        t.SetDesignValues(c.tip, c.kind, "");
        EXPECT_EQ(t.TipDesign, c.tipAfter) << c.tip;
        EXPECT_EQ(t.StartTabColor, c.tab) << c.tip;
        EXPECT_EQ(t.StartBkColor, c.bk) << c.tip;
        EXPECT_EQ(t.VTitleFontColor, c.vtitle) << c.tip;
        EXPECT_EQ(t.MainMenuSelFontColor, c.menuSel) << c.tip;
        EXPECT_EQ(t.BOriz, c.boriz) << c.tip;
        EXPECT_EQ(t.VTitleFontSIZE, 8) << c.tip;
        EXPECT_EQ(t.ViewGColor, 0xC0C0C0) << "no built-in text has the view grid key";
    }
    TDesignObj six;
    six.SetCustom(mDate, 6, false);
    EXPECT_EQ(six.Cfg_sUser, "Lorian");
    EXPECT_EQ(six.TipBulinaF, 4) << "absent line takes the default";
    EXPECT_EQ(six.StartTabColor, 0xB6B6B6);
    EXPECT_EQ(six.EndTabColor, 0x8F8F8F) << "a built-in text keeps its own end colour";
}

TEST_F(DesignTest, BoardFlagOfTheKindWinsOverTheText)
{
    // The flag is set on the shared object for mDate, yet it is expected in the separate object d
    // once SetCustom runs for that kind.
    DesignObj[mDate]->ABO_Invisible = 1;
    TDesignObj d;
    d.SetCustom(mDate, 3, false);
    EXPECT_EQ(d.ABO_Invisible, 1);
    // The shared object outlives this test, so the flag is cleared here for the tests that follow.
    DesignObj[mDate]->ABO_Invisible = 0;
    d.Cfg_sUser = "kept";
    // With true as the last argument the user name survives; the same theme 6 loaded with false
    // sets it to "Lorian".
    d.SetCustom(mDate, 6, true);
    EXPECT_EQ(d.Cfg_sUser, "kept");
}

TEST_F(DesignTest, ReadingDesignNewWithoutTheProgramsSection)
{
    Write("DesignNew.ini", "[Other]\nx=1\n");
    TDesignObj d;
    d.DesignPath = dir_.path() + "/";
    // The file exists but lacks the section, so NewEntry is set and the kind picks the fallback:
    // theme 3 for mDate, theme 5 for mListe below.
    d.ReadDesignValues(mDate, "DesignNew.ini");
    EXPECT_TRUE(d.NewEntry);
    EXPECT_EQ(d.TipDesign, 3);
    EXPECT_EQ(d.StartBkColor, 0x7E7E7E);
    TDesignObj l;
    l.DesignPath = dir_.path() + "/";
    l.ReadDesignValues(mListe, "designnew.INI");
    EXPECT_EQ(l.TipDesign, 5);
    EXPECT_EQ(l.StartBkColor, 0xE1E7EA);
}

TEST_F(DesignTest, CustomThemeFromTheProgramsSection)
{
    Qlv_ModuleID = 0; // section letter "s", picture suffix "SERV"
    Write("DesignNew.ini",
          "[Quelvar_DESIGNs]\nTIPDESIGN_LISTE=2\nCOLOR_TABLISTE_START=255\nCOLOR_TABLISTE_END=65280\n"
          "BOLD_LTITFONT_LISTE=12\nSIZE_LTITFONT_LISTE=0\nBMP_LISTESERV=X.BMP\nname_modulfont_liste=Arial\n"
          "COLOR_VIEW_LISTE=abc\n");
    TDesignObj d;
    d.DesignPath = dir_.path() + "/";
    d.ReadDesignValues(mListe, "DesignNew.ini");
    EXPECT_EQ(d.TipDesign, 2);
    EXPECT_EQ(d.StartTabColor, 255);
    EXPECT_EQ(d.EndTabColor, 255) << "both tab colours equal the start colour after a read";
    EXPECT_EQ(d.VTitleFontSIZE, 12);
    EXPECT_EQ(d.VTitleFontBold, 0);
    EXPECT_EQ(d.sBMP, "X.BMP");
    EXPECT_EQ(d.ModulFontName, "Arial") << "keys ignore case";
    EXPECT_EQ(d.ViewColor, 0xB1AC81) << "a value that is not a number takes the default";
    EXPECT_EQ(d.TipTitleBAR, 1);
    EXPECT_EQ(d.Modul(), "s");
    Qlv_ModuleID = 7;
    TDesignObj e;
    EXPECT_EQ(e.Modul(), "");
}

TEST_F(DesignTest, ExportedFileWriteAndReadBack)
{
    TDesignObj d;
    d.SetDark();
    d.TipDesign = 2;
    d.StartVTitleColor = 0x111111;
    d.EndVTitleColor = 0x222222;
    d.FirmaLunaFontName = String(130, 'F');
    d.WriteDesignValues(mListe, Path("export.ini"));
    {
        // The block destroys this ini object before the file is read again. The keys end in DATE
        // although mListe was written, and 0x222222 appears as 2236962.
        TMemIniFile ini(Path("export.ini"));
        EXPECT_EQ(ini.ReadString("Quelvar_DESIGN", "COLOR_LTITDATE_END", ""), "2236962") << "decimal text, suffix DATE";
        EXPECT_EQ(ini.ReadString("Quelvar_DESIGN", "TIPDESIGN_DATE", ""), "2");
    }
    TDesignObj r;
    // The theme number is set by hand because reading an export does not change it. With 2 the
    // colours come from the file, while with 1 further down the background is the light theme's
    // 0xB7B7B7.
    r.TipDesign = 2;
    r.ReadDesignValues(mListe, Path("export.ini"));
    EXPECT_EQ(r.StartVTitleColor, 0x111111);
    EXPECT_EQ(r.EndVTitleColor, 0x222222);
    EXPECT_EQ(r.StartTabColor, 0x414141);
    EXPECT_EQ(r.FirmaLunaFontName.size(), 100) << "font names are cut to 100 characters";
    TDesignObj keep;
    keep.TipDesign = 1;
    keep.ReadDesignValues(mDate, Path("export.ini"));
    EXPECT_EQ(keep.TipDesign, 1) << "an exported file does not change the theme number";
    EXPECT_EQ(keep.StartBkColor, 0xB7B7B7);
}

TEST_F(DesignTest, FormsPalette)
{
    // The key holds both indexes, so 2.3=255 lands in FormColor[2][3], and entries without a key
    // get their default colours.
    Write("Design.ini", "[Quelvar_FORMS_PALETTE]\n2.3=255\n");
    ReadFormsPalette();
    EXPECT_EQ(FormColor[2][3], 255);
    EXPECT_EQ(FormColor[1][1], 0x80BEE8);
    EXPECT_EQ(FormColor[3][2], 0xB1AC81);
}
