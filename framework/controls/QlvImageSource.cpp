/*
 * Supplies the framework's look: contrast and caption drawing, the colour and font themes, and the
 * named pictures with the tables that map button, glyph, dialog and face kinds to them. A theme
 * object is filled from fixed values, from an INI file or from a built-in INI text, and the last
 * two pass through the same key reader. The image source first builds its pictures by name, then
 * lets its providers borrow pointers to them by kind, and last recolours some in place.
 * InitQlvImageSource has to run before InitNewDesign, which reads the stored themes and swaps in
 * background pictures.
 */
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvImageNames.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvTitle.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Artwork.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"


#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

// ---------------------------------------------------------------- contrast colours and caption drawing

static bool IsSystemColor(TColor c) { return c < 0; }

// 382.5 is half of 3 * 255, with the three channels weighted alike: 0x808080 sums to 384 and is
// light, 0x7F7F7F sums to 381 and is dark.
static bool IsLight(TColor c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) > 382.5;
}

// A light colour is made lighter by L and a dark one darker by D. System colours come back
// unchanged because their value is an index with the sign bit set, not three channels.
TColor ProperContrastColor(TColor C, int L, int D)
{
    if (IsSystemColor(C))
        return C;
    return IsLight(C) ? GetLighter(C, L) : GetDarker(C, D);
}

// System colours have no channels to judge, so they are treated like light ones and get black
// text.
TColor ProperFontColor(TColor C)
{
    if (IsSystemColor(C) || IsLight(C))
        return 0x000000;
    return 0xFFFFFF;
}

// DT_HIDEPREFIX swallows the "&" marker without drawing the underline. The canvas font stays in
// DisableColor afterwards, so a caller that goes on drawing must set its own colour.
void DrawDisabledText(TCanvas* Canvas, const TRect& ARect, const String& Text, unsigned Format, TColor DisableColor)
{
    Canvas->Font()->SetColor(DisableColor);
    TRect r = ARect;
    Canvas->DrawText(Text, r, Format | DT_HIDEPREFIX);
}

// Draws a caption whose accent character gets its own colour. The text is measured as a whole,
// aligned by hand, and then drawn in up to three parts (head, accent, tail), with R.Left moving
// right by the width of each part drawn. "Sa&ve" has p = 3 and splits into "Sa", "v" and "e".
void PaintLabelText(TCanvas* Canvas, const String& Text, const TRect& Rect, unsigned Flags, TColor Color, bool)
{
    const TColor fontColor = Canvas->Font()->Color();
    Canvas->Font()->SetColor(ColorToRGB(fontColor));
    const int p = Pos("&", Text); // 1-based: the accent is the character after it
    if (p == 0) {
        TRect r = Rect;
        Canvas->DrawText(Text, r, Flags);
        Canvas->Font()->SetColor(fontColor);
        return;
    }
    TRect R = Rect;
    // Measured without DT_NOPREFIX, so the marker adds nothing to the width used for the
    // alignment.
    Canvas->DrawText(Text, R, Flags | DT_CALCRECT);
    R.Right += 2;
    if (Flags & DT_CENTER) {
        // In a rectangle from 0 to 100 a text measured at 40 gives dx = 30 and runs from 30 to 70.
        // The alignment flag is then cleared, because each part would otherwise be centred again
        // in what is left of R.
        const int dx = int(std::floor((Rect.Right - R.Right) / 2.0));
        R.Left += dx;
        R.Right += dx;
        Flags &= ~DT_CENTER;
    } else if (Flags & DT_RIGHT) {
        const int dx = Rect.Right - R.Right;
        R.Left += dx;
        R.Right += dx;
        Flags &= ~DT_RIGHT;
    }
    R.Top = Rect.Top;
    R.Bottom = Rect.Bottom;
    // each part without prefix processing: the marker is handled here
    const unsigned partFlags = Flags | DT_NOPREFIX;
    // Measures a copy of R, so that R itself moves only where the parts are placed.
    auto width = [&](const String& s) {
        TRect m = R;
        Canvas->DrawText(s, m, partFlags | DT_CALCRECT);
        return m.Right - m.Left;
    };
    if (p > 1) {
        const String head = Copy(Text, 1, p - 1);
        TRect d = R;
        Canvas->DrawText(head, d, partFlags);
        R.Left += width(head);
    }
    // A marker at the very end has no accent character; then just the head is drawn.
    if (p < Length(Text)) {
        const String accent = Copy(Text, p + 1, 1);
        Canvas->Font()->SetColor(Color);
        TRect d = R;
        Canvas->DrawText(accent, d, partFlags);
        R.Left += width(accent);
    }
    Canvas->Font()->SetColor(fontColor);
    // Shifting and the two extra pixels can push R past the caller's rectangle; the tail must not
    // be drawn beyond it.
    if (R.Right > Rect.Right)
        R.Right = Rect.Right;
    if (p + 1 < Length(Text)) {
        TRect d = R;
        Canvas->DrawText(Copy(Text, p + 2), d, partFlags);
    }
}

// ---------------------------------------------------------------- design theme

TDesignObj* DesignObj[6] = {};

// Starts as the dark theme, so that an object is usable before any file is read. The "?" in fModul
// means that the module letter has not been worked out yet.
TDesignObj::TDesignObj()
{
    StartBkColor = MColors[idxCl1].Value;
    EndBkColor = 0xFFFFFF;
    DesignPath = ProgramFolder();
    SetDark();
    fModul = "?";
}

// Works out the section suffix from Qlv_ModuleID once and keeps it. Choose sets fModul back to "?"
// first, so a changed module number is picked up on the next read or write. A number without a
// case gives an empty suffix.
String TDesignObj::Modul()
{
    if (fModul == "?") {
        switch (Qlv_ModuleID) {
        case 0: fModul = "s"; break;
        case 2: fModul = "x"; break;
        case 3: fModul = "y"; break;
        case 4: fModul = "z"; break;
        case 5: fModul = "w"; break;
        case 6: fModul = "q"; break;
        default: fModul = ""; break;
        }
    }
    return fModul;
}

// The fonts, sizes and marker types that the dark and light themes share. Both call it first and
// then add their colours.
void TDesignObj::SetBuiltInCommon()
{
    MainMenuFontName = FirmaLunaFontName = ModulFontName = BaraMenuFontName = TabFontNAME = VTitleFontName = "Tahoma";
    MainMenuFontBold = 0;
    MainMenuFontSIZE = 8;
    FirmaLunaFontBold = ModulFontBold = BaraMenuFontBold = TabFontBOLD = VTitleFontBold = 1;
    FirmaLunaFontSIZE = ModulFontSIZE = BaraMenuFontSIZE = TabFontSIZE = VTitleFontSIZE = 8;
    InactiveAsort = 1;
    TipBulinaF = 4;
    TipBulinaD = 0;
}

// Order matters in the lower half: the view title and the inactive tabs are derived from the tab
// colours, so those must be assigned before them.
void TDesignObj::SetDark()
{
    SetBuiltInCommon();
    TipTitleBAR = 0;
    MainMenuFontColor = 0x949494;
    MainMenuSelFontColor = 0xEFAE00;
    FirmaLunaFontColor = 0x949494;
    FirmaLunaSelFontColor = 0xEFAE00;
    ModulFontColor = 0x949494;
    ModulSelFontColor = 0xEFAE00;
    SubMenuColor = 0xCFCFCF;
    SubMenuSelColor = 0xEFEFEF;
    SubMenuFontColor = 0x000000;
    SubMenuSelFontColor = 0x000000;
    BaraColor = 0x575757;
    ButoaneBaraColor = 0x6C6C6C;
    BaraMenuFontColor = 0x000000;
    TabFontColor = 0xEFAE00;
    ClaimModuleFontColor = 0x828282;
    LUsersFontColor = 0x828282;
    StartTabColor = EndTabColor = 0x414141;
    ViewSelColor = 0x9FD258;
    ViewColor = 0xB1AC81;
    ViewGColor = 0xC0C0C0;
    StartVTitleColor = StartTabColor;
    EndVTitleColor = EndTabColor;
    VTitleFontColor = 0xFFFFFF;
    StartTabInactivColor = EndTabInactivColor = GetDarker(StartTabColor, 5);
    BFColor = 0x727272;
    BFFColor = 0xF0F0F0;
    BDColor = 0x4C4C4C;
    BDFColor = 0xF0F0F0;
    SubunitFColor = 0;
    UserFColor = 0;
    TabInactivFontColor = 0x696969;
    StartBkColor = EndBkColor = 0x5E5E5E;
}

// Leaves ViewSelColor, ViewColor and ViewGColor alone, so they keep what the object held before,
// at first the dark values set by the constructor.
void TDesignObj::SetLight()
{
    SetBuiltInCommon();
    TipTitleBAR = 1;
    MainMenuFontColor = 0x000000;
    MainMenuSelFontColor = 0xC89200;
    FirmaLunaFontColor = 0x000000;
    FirmaLunaSelFontColor = 0xC89200;
    ModulFontColor = 0x000000;
    ModulSelFontColor = 0xC89200;
    SubMenuColor = 0x4B4B4B;
    SubMenuSelColor = 0x161616;
    SubMenuFontColor = 0xBEBEBE;
    SubMenuSelFontColor = 0xBEBEBE;
    BaraColor = 0xD2D2D2;
    ButoaneBaraColor = 0xC9C9C9;
    BaraMenuFontColor = 0x777777;
    TabFontColor = 0xC89200;
    ClaimModuleFontColor = 0x828282;
    LUsersFontColor = 0x828282;
    StartTabColor = EndTabColor = 0xCCCCCC;
    StartVTitleColor = StartTabColor;
    EndVTitleColor = EndTabColor;
    VTitleFontColor = 0x000000;
    StartTabInactivColor = EndTabInactivColor = GetDarker(StartTabColor, 5);
    BFColor = 0xB6B6B6;
    BFFColor = 0xFFFFFF;
    BDColor = 0x9C9C9D;
    BDFColor = 0xFFFFFF;
    SubunitFColor = 0;
    UserFColor = 0;
    TabInactivFontColor = 0x666666;
    StartBkColor = EndBkColor = 0xB7B7B7;
}

// Chooses the theme by number: 0 dark, 1 light, 2 the INI file, 3 to 13 built-in; any other number
// changes nothing but TipDesign. The number can change again on the way, since ReadDesignValues
// and SetCustom may both replace TipDesign with the one found in their text.
void TDesignObj::SetDesignValues(int aTip, TQlvModuleKind Kind, const String& aCustomDesign)
{
    TipDesign = aTip;
    const String name = aCustomDesign.isEmpty() ? String("DesignNew.ini") : aCustomDesign;
    if (aTip == 0)
        SetDark();
    else if (aTip == 1)
        SetLight();
    else if (aTip == 2)
        ReadDesignValues(Kind, name);
    else if (aTip >= 3 && aTip <= 13)
        SetCustom(Kind, aTip, false);
}

// Decides file, section, key suffix and picture suffix for both reading and writing, so that the
// two always meet at the same keys. Only the standard file separates modules and list or data
// windows; any other file is used by the path given, with one section and the DATE suffix.
TDesignObj::Place TDesignObj::Choose(TQlvModuleKind Kind, const String& DesignName)
{
    fModul = "?";
    Place p;
    if (DesignName.toUpper() == "DESIGNNEW.INI") {
        p.File = DesignPath + DesignName;
        // Modul() must run after the reset above. For module 2 the section becomes
        // "Quelvar_DESIGNx".
        p.Section = "Quelvar_DESIGN" + Modul();
        p.S = Kind == mListe ? "LISTE" : "DATE";
        p.Prog = Qlv_ModuleID == 0 ? "SERV" : Qlv_ModuleID == 5 ? "RAC" : Qlv_ModuleID == 6 ? "SAuto" : "";
    } else {
        p.File = DesignName;
        p.Section = "Quelvar_DESIGN";
        p.S = "DATE";
    }
    return p;
}

namespace {
// Cuts the name to 100 characters; a missing key gives Tahoma.
String FontName(TCustomIniFile* ini, const String& sec, const String& key)
{
    return Copy(ini->ReadString(sec, key, "Tahoma"), 1, 100);
}
}

// Reads the full set of fonts and colours from IniFile, which the caller must have set and must
// clear before the file object is destroyed. The defaults of several keys depend on Kind, so an
// empty section still gives a complete theme for either sort of window.
void TDesignObj::ReadRest(const String& Sec, const String& S, TQlvModuleKind Kind, TColor LTitFontDefault)
{
    TCustomIniFile* f = IniFile;
    const bool liste = Kind == mListe;
    // The three key shapes: with S = "DATE", A("COLOR_TAB_") is "COLOR_TAB_DATE", B("COLOR_TAB")
    // is "COLOR_TABDATE_START" and C("COLOR_TAB") is "COLOR_TABDATE_END". Where the underscores
    // fall is part of the stored format, so the stems can't be tidied up.
    auto A = [&](const char* stem) { return String(stem) + S; };
    auto B = [&](const char* stem) { return String(stem) + S + "_START"; };
    auto C = [&](const char* stem) { return String(stem) + S + "_END"; };
    auto I = [&](const String& key, int def) { return f->ReadInteger(Sec, key, def); };
    MainMenuFontName = FontName(f, Sec, A("NAME_MENUFONT_"));
    MainMenuFontBold = I(A("BOLD_MENUFONT_"), 0);
    MainMenuFontSIZE = I(A("SIZE_MENUFONT_"), 8);
    MainMenuFontColor = I(A("COLOR_MENUFONT_"), 0x403926);
    MainMenuSelFontColor = I(A("COLOR_MENUSELFONT_"), MColors[idxMenuTracking].Value);
    FirmaLunaFontColor = I(A("COLOR_FLFont"), liste ? 0x000000 : 0x7F7F7F);
    FirmaLunaSelFontColor = I(A("COLOR_FLSELFont"), liste ? 0xC89200 : 0xEFAE00);
    ModulFontColor = I(A("COLOR_MODULFont"), liste ? 0x000000 : 0x7F7F7F);
    ModulSelFontColor = I(A("COLOR_ModulSELFont"), liste ? 0xC89200 : 0xEFAE00);
    FirmaLunaFontBold = I(A("BOLD_FLFONT_"), 1);
    ModulFontBold = I(A("BOLD_MODULFONT_"), 1);
    FirmaLunaFontName = FontName(f, Sec, A("NAME_FLFONT_"));
    FirmaLunaFontSIZE = I(A("SIZE_FLFONT_"), 8);
    ModulFontName = FontName(f, Sec, A("NAME_ModulFONT_"));
    ModulFontSIZE = I(A("SIZE_ModulFONT_"), 8);
    SubMenuColor = I(A("COLOR_SUBMENU_"), 0xCFCFCF);
    SubMenuSelColor = I(A("COLOR_SUBMENUSEL_"), 0xEFEFEF);
    SubMenuFontColor = I(A("COLOR_SUBMENUFONT_"), 0);
    SubMenuSelFontColor = I(A("COLOR_SUBMENUSELFONT_"), 0);
    BaraColor = I(A("COLOR_BARA_"), MColors[idxPaper].Value);
    ButoaneBaraColor = I(A("COLOR_BUTBARA_"), MColors[idxCl3].Value);
    BaraMenuFontColor = I(A("COLOR_BARAFONT_"), 0);
    BaraMenuFontName = FontName(f, Sec, A("NAME_BARA_"));
    BaraMenuFontBold = I(A("BOLD_BARA_"), 1);
    BaraMenuFontSIZE = I(A("SIZE_BARA_"), 8);
    TabFontNAME = FontName(f, Sec, A("NAME_TAB_"));
    TabFontBOLD = I(A("BOLD_TAB_"), 1);
    TabFontSIZE = I(A("SIZE_TAB_"), 10);
    TabFontColor = I(A("COLOR_TAB_"), 0);
    ClaimModuleFontColor = I(A("COLOR_MODULE_"), 0);
    LUsersFontColor = I(A("COLOR_ACTIVI_"), 0);
    InactiveAsort = I(A("COLOR_TABASORT_"), 1);
    TipBulinaF = I(A("TipBulinaF_"), 4);
    TipBulinaD = I(A("TipBulinaD_"), 0);
    // From here on many defaults are values just read: the end colour falls back to the start
    // colour, and the view title and inactive tabs fall back to the tab colours. Moving a line up
    // would make it use the value of the previous theme.
    StartTabColor = I(B("COLOR_TAB"), liste ? 0xCCCCCC : 0x976A28);
    EndTabColor = I(C("COLOR_TAB"), StartTabColor);
    ViewSelColor = I(A("COLOR_VIEWSEL_"), 0x9FD258);
    ViewColor = I(A("COLOR_VIEW_"), 0xB1AC81);
    ViewGColor = I(A("COLOR_VIEWGRID_"), 0xC0C0C0);
    StartVTitleColor = I(B("COLOR_LTIT"), StartTabColor);
    EndVTitleColor = I(C("COLOR_LTIT"), EndTabColor);
    VTitleFontColor = I(A("COLOR_LTITFont"), LTitFontDefault);
    VTitleFontName = FontName(f, Sec, A("NAME_LTITFONT_"));
    // the size and bold keys of the view title are crossed in every stored theme
    VTitleFontSIZE = I(A("BOLD_LTITFONT_"), 8);
    VTitleFontBold = I(A("SIZE_LTITFONT_"), 1);
    StartTabInactivColor = I(B("COLOR_TABINACTIV"), GetDarker(StartTabColor, 5));
    EndTabInactivColor = I(C("COLOR_TABINACTIV"), GetDarker(EndTabColor, 5));
    BFColor = I(B("BFColor"), MColors[idxPaper].Value);
    BFFColor = I(B("BFFColor"), 0xF0F0F0);
    BDColor = I(B("BDColor"), MColors[idxCl1].Value);
    BDFColor = I(B("BDFColor"), 0xF0F0F0);
    SubunitFColor = I(B("SubunitFColor"), 0);
    UserFColor = I(B("UserFColor"), 0);
    // Needs EndTabInactivColor from the lines above, because the default text colour is derived
    // from the tab it is drawn on.
    TabInactivFontColor = I(A("COLOR_TABINACTIV_"), ProperContrastColor(EndTabInactivColor, 20, 2));
    StartBkColor = I(B("COLOR_"), liste ? 0xB7B7B7 : 0xBFBFBF);
    EndBkColor = I(C("COLOR_"), StartBkColor);
}

// Reads the general settings first and then fills the colours according to the theme number found.
// IniFile points at the local file object only while ReadRest needs it.
void TDesignObj::ReadDesignValues(TQlvModuleKind Kind, const String& DesignName)
{
    const Place p = Choose(Kind, DesignName);
    auto ini = std::make_unique<TMemIniFile>(p.File);
    IniFile = ini.get();
    Cfg_UserID = 0;
    const String& sec = p.Section;
    const String& S = p.S;
    Cfg_sUser = ini->ReadString(sec, "Cfg_User", "");
    ABO_Invisible = ini->ReadInteger(sec, "ABO_Invisible_" + S, 0);
    BOriz = ini->ReadInteger(sec, "BOriz_" + S, 0);
    BVert = ini->ReadInteger(sec, "BVert_" + S, 0);
    sBMP = ini->ReadString(sec, "BMP_" + S + p.Prog, "?");
    if (DesignName.toUpper() == "DESIGNNEW.INI") {
        // Just the standard file stores a theme number; for another file TipDesign stays as the
        // caller left it. A missing key gives -1, which marks a new entry and picks theme 5 for
        // lists or 3 for data windows.
        TipDesign = ini->ReadInteger(sec, "TIPDESIGN_" + S, -1);
        if (TipDesign == -1) {
            NewEntry = true;
            TipDesign = Kind == mListe ? 5 : 3;
        }
    }
    TipTitleBAR = ini->ReadInteger(sec, "TITLEBAR_" + S, Kind == mListe ? 1 : 0);
    // Cleared before the branch because SetCustom points IniFile at a text of its own and leaves
    // it null.
    IniFile = nullptr;
    // The themes built from code replace what was read above: dark and light set their own title
    // bar type, and SetCustom also takes user, button layout and picture name from its own text.
    if (TipDesign == 0)
        SetDark();
    else if (TipDesign == 1)
        SetLight();
    else if (TipDesign >= 3 && TipDesign <= 13)
        SetCustom(Kind, TipDesign, false);
    else {
        IniFile = ini.get();
        ReadRest(sec, S, Kind, 0xFFFFFF);
        IniFile = nullptr;
    }
    // Tabs end up in one flat colour after a read, whatever the stored end colours were. The view
    // title keeps its own end colour, which was read before this.
    EndTabColor = StartTabColor;
    EndTabInactivColor = StartTabInactivColor;
}

// Stores the theme under the same keys that ReadDesignValues uses. Values go into the in-memory
// copy of the file, so sections and keys not written here survive, and the disk is touched once at
// the end.
void TDesignObj::WriteDesignValues(TQlvModuleKind Kind, const String& DesignName)
{
    const Place p = Choose(Kind, DesignName);
    auto ini = std::make_unique<TMemIniFile>(p.File);
    const String& sec = p.Section;
    const String& S = p.S;
    auto A = [&](const char* stem) { return String(stem) + S; };
    auto B = [&](const char* stem) { return String(stem) + S + "_START"; };
    auto C = [&](const char* stem) { return String(stem) + S + "_END"; };
    auto W = [&](const String& key, int v) { ini->WriteString(sec, key, String::number(v)); };
    auto WS = [&](const String& key, const String& v) { ini->WriteString(sec, key, v); };
    WS("Cfg_User", Cfg_sUser);
    W(A("ABO_Invisible_"), ABO_Invisible);
    W(A("BOriz_"), BOriz);
    W(A("BVert_"), BVert);
    WS("BMP_" + S + p.Prog, sBMP);
    W(A("TIPDESIGN_"), TipDesign);
    // Colours and fonts are stored just for theme 2; the number alone is enough to rebuild the
    // others from code.
    if (TipDesign == 2) {
        W(A("TITLEBAR_"), TipTitleBAR);
        W(A("COLOR_FLFont"), FirmaLunaFontColor);
        W(A("COLOR_FLSELFont"), FirmaLunaSelFontColor);
        W(A("COLOR_MODULFont"), ModulFontColor);
        W(A("COLOR_ModulSELFont"), ModulSelFontColor);
        W(A("BOLD_FLFONT_"), FirmaLunaFontBold);
        W(A("BOLD_MODULFONT_"), ModulFontBold);
        WS(A("NAME_FLFONT_"), FirmaLunaFontName);
        WS(A("NAME_MODULFONT_"), ModulFontName);
        W(A("SIZE_FLFONT_"), FirmaLunaFontSIZE);
        W(A("SIZE_ModulFONT_"), ModulFontSIZE);
        WS(A("NAME_MENUFONT_"), MainMenuFontName);
        W(A("BOLD_MENUFONT_"), MainMenuFontBold);
        W(A("SIZE_MENUFONT_"), MainMenuFontSIZE);
        W(A("COLOR_MENUFONT_"), MainMenuFontColor);
        WS(A("NAME_TAB_"), TabFontNAME);
        W(A("BOLD_TAB_"), TabFontBOLD);
        W(A("SIZE_TAB_"), TabFontSIZE);
        W(A("COLOR_TAB_"), TabFontColor);
        W(A("COLOR_TABINACTIV_"), TabInactivFontColor);
        W(A("COLOR_MODULE_"), ClaimModuleFontColor);
        W(A("COLOR_ACTIVI_"), LUsersFontColor);
        W(A("COLOR_TABASORT_"), InactiveAsort);
        W(A("TipBulinaF_"), TipBulinaF);
        W(A("TipBulinaD_"), TipBulinaD);
        W(B("COLOR_"), StartBkColor);
        W(C("COLOR_"), EndBkColor);
        W(B("COLOR_TAB"), StartTabColor);
        W(C("COLOR_TAB"), EndTabColor);
        W(B("COLOR_TABINACTIV"), StartTabInactivColor);
        W(C("COLOR_TABINACTIV"), EndTabInactivColor);
        W(A("COLOR_MENUSELFONT_"), MainMenuSelFontColor);
        W(A("COLOR_SUBMENU_"), SubMenuColor);
        W(A("COLOR_SUBMENUSEL_"), SubMenuSelColor);
        W(A("COLOR_SUBMENUFONT_"), SubMenuFontColor);
        W(A("COLOR_SUBMENUSELFONT_"), SubMenuSelFontColor);
        W(A("COLOR_VIEWSEL_"), ViewSelColor);
        W(A("COLOR_VIEW_"), ViewColor);
        W(A("COLOR_VIEWGRID_"), ViewGColor);
        W(B("COLOR_LTIT"), StartVTitleColor);
        W(C("COLOR_LTIT"), EndVTitleColor);
        W(A("COLOR_LTITFont"), VTitleFontColor);
        WS(A("NAME_LTITFONT_"), VTitleFontName);
        // Written crossed in the same way as ReadRest reads them; straightening one side alone
        // would swap size and bold on the next load.
        W(A("BOLD_LTITFONT_"), VTitleFontSIZE);
        W(A("SIZE_LTITFONT_"), VTitleFontBold);
        W(B("BFColor"), BFColor);
        W(B("BFFColor"), BFFColor);
        W(B("BDColor"), BDColor);
        W(B("BDFColor"), BDFColor);
        W(B("SubunitFColor"), SubunitFColor);
        W(B("UserFColor"), UserFColor);
        W(A("COLOR_BARA_"), BaraColor);
        W(A("COLOR_BUTBARA_"), ButoaneBaraColor);
        W(A("COLOR_BARAFONT_"), BaraMenuFontColor);
        W(A("BOLD_BARA_"), BaraMenuFontBold);
        W(A("SIZE_BARA_"), BaraMenuFontSIZE);
        WS(A("NAME_BARA_"), BaraMenuFontName);
    }
    // Done after the values were handed to the file, so the file still gets the separate end
    // colours while the object in use goes flat, as it does after a read.
    EndTabColor = StartTabColor;
    EndTabInactivColor = StartTabInactivColor;
    ini->UpdateFile();
}

namespace {
// Lines of the built-in themes 3 to 10 that differ between themes; "$" marks a hexadecimal colour (the text
// holds every number in decimal), "-" an absent line, "~" an empty value.
struct ThemeLine { const char* Key; const char* V[8]; };
// The eight columns are themes 3 to 10. The keys carry the DATE suffix for list windows too,
// because SetCustom always reads with "DATE". In the "@BMP" row the values are key names instead
// of values.
const ThemeLine ThemeLines[] = {
    {"Cfg_User", {"~", "~", "~", "Lorian", "Master", "Master", "Lorian", "~"}},
    {"ABO_Invisible_DATE", {"0", "0", "0", "0", "0", "0", "1", "0"}},
    {"BOriz_DATE", {"1", "0", "1", "0", "0", "0", "0", "1"}},
    {"BVert_DATE", {"0", "0", "0", "0", "1", "1", "0", "0"}},
    {"@BMP", {"BMP_DATE", "BMP_DATE", "BMP_DATERAC", "BMP_DATE", "BMP_DATERAC", "BMP_DATERAC", "BMP_DATE", "BMP_DATE"}},
    {"TIPDESIGN_DATE", {"3", "4", "5", "6", "7", "8", "9", "2"}},
    {"TITLEBAR_DATE", {"1", "0", "0", "1", "0", "0", "1", "0"}},
    {"COLOR_FLFontDATE", {"1", "0", "1", "0", "1", "$CFE2E7", "0", "$DEE8FF"}},
    {"COLOR_FLSELFontDATE", {"$FFFFFF", "$FFFFFF", "$FFFFFF", "$C89200", "$4242FF", "$4242FF", "$C89200", "$FFFFFF"}},
    {"COLOR_MODULFontDATE", {"$E59D0D", "$E59D0D", "$D0B0AE", "0", "$3FC5F8", "$3FC5F8", "0", "$8A9DF7"}},
    {"COLOR_ModulSELFontDATE", {"$EFAE00", "$EFAE00", "$EFAE00", "$C89200", "$4242FF", "$4242FF", "$C89200", "$FFFFFF"}},
    {"BOLD_FLFONT_DATE", {"1", "1", "1", "1", "1", "0", "1", "0"}},
    {"BOLD_MODULFONT_DATE", {"1", "1", "1", "1", "0", "0", "1", "1"}},
    {"BOLD_MENUFONT_DATE", {"1", "1", "1", "0", "1", "1", "1", "1"}},
    {"COLOR_MENUFONT_DATE", {"1", "1", "1", "0", "0", "1", "$FFFFFF", "1"}},
    {"SIZE_TAB_DATE", {"8", "8", "8", "8", "8", "8", "10", "8"}},
    {"COLOR_TAB_DATE", {"$DEA301", "$FFFFFF", "$DEA301", "$FFFFFF", "$76878F", "$E6F0F2", "0", "1"}},
    {"COLOR_TABINACTIV_DATE", {"$FFFFFF", "1", "$FFFFFF", "$666666", "0", "$CFE2E7", "$D7D7D7", "$433D38"}},
    {"COLOR_MODULE_DATE", {"0", "$828282", "0", "$828282", "$FFFFFF", "$FFFFFF", "$3D3D3D", "$828282"}},
    {"COLOR_ACTIVI_DATE", {"0", "$828282", "0", "$828282", "$FFFFFF", "$FFFFFF", "$3E3E3E", "$828282"}},
    {"TipBulinaF_DATE", {"4", "4", "4", "-", "4", "4", "-", "5"}},
    {"TipBulinaD_DATE", {"0", "0", "0", "-", "0", "0", "-", "2"}},
    {"COLOR_DATE_START", {"$7E7E7E", "$8A8A8A", "$E1E7EA", "$C6C6C6", "$B1B1B1", "$98A5AB", "$9A9A9A", "$E3E3E3"}},
    {"COLOR_DATE_END", {"$5C5C5C", "$A4A4A4", "$B3BFC8", "$444444", "$CFE2E7", "$9FB3BB", "$9A9A9A", "$CBD1E7"}},
    {"COLOR_TABDATE_START", {"$727272", "$979797", "$FFFFFF", "$B6B6B6", "$CDCDCD", "$97B8C6", "$79A3F0", "$C6CFFB"}},
    {"COLOR_TABDATE_END", {"$727272", "$979797", "$FFFFFF", "$8F8F8F", "$CDCDCD", "$97B8C6", "$79A3F0", "$C6CFFB"}},
    {"COLOR_TABINACTIVDATE_START", {"$E59D0D", "$C59C9A", "$E59D0D", "$A3A3A3", "$79A3F0", "$666666", "$A3A3A3", "$8A9DF7"}},
    {"COLOR_TABINACTIVDATE_END", {"$E59D0D", "$E6F0F2", "$E59D0D", "$A3A3A3", "$79A3F0", "$666666", "$A3A3A3", "$8A9DF7"}},
    {"COLOR_MENUSELFONT_DATE", {"$3686FE", "$46B1F9", "$3686FE", "$C89200", "$0000FF", "$CFE2E7", "$0B0B0B", "$46B1F9"}},
    {"COLOR_SUBMENU_DATE", {"$CFCFCF", "$4B4B4B", "$CFCFCF", "$4B4B4B", "$FFFFFF", "$FFFFFF", "$4B4B4B", "$CFCFCF"}},
    {"COLOR_SUBMENUSEL_DATE", {"$EFEFEF", "$161616", "$EFEFEF", "$161616", "0", "0", "$161616", "$EFEFEF"}},
    {"COLOR_SUBMENUFONT_DATE", {"0", "$BEBEBE", "0", "$BEBEBE", "0", "0", "$BEBEBE", "0"}},
    {"COLOR_SUBMENUSELFONT_DATE", {"0", "$BEBEBE", "0", "$BEBEBE", "$80FFFF", "$80FFFF", "$BEBEBE", "0"}},
    {"COLOR_LTITDATE_START", {"$DEA301", "$CCCCCC", "$DEA301", "$FFFFFF", "$C0C0C0", "$C0C0C0", "$FFFFFF", "$CCCCCC"}},
    {"COLOR_LTITDATE_END", {"$DEA301", "$CCCCCC", "$DEA301", "$FFFFFF", "$C0C0C0", "$C0C0C0", "$FFFFFF", "$CCCCCC"}},
    {"COLOR_LTITFontDATE", {"$FFFFFF", "1", "$FFFFFF", "0", "0", "0", "0", "1"}},
    {"BFColorDATE_START", {"$B6B6B6", "$B6B6B6", "$B6B6B6", "$727272", "$B6B6B6", "$B6B6B6", "$9F9F9F", "$B6B6B6"}},
    {"BFFColorDATE_START", {"$FFFFFF", "$FFFFFF", "$FFFFFF", "$FFFFFF", "$FFFFFF", "$FFFFFF", "$4A4948", "$FFFFFF"}},
    {"BDColorDATE_START", {"$9C9C9D", "$9C9C9D", "$9C9C9D", "$4C4C4C", "$9C9C9D", "$9C9C9D", "$919191", "$9C9C9D"}},
    {"SubunitFColorDATE_START", {"0", "$CFE2E7", "0", "0", "0", "0", "0", "$CFE2E7"}},
    {"COLOR_BARA_DATE", {"$7E7E7E", "$8A8A8A", "$ECECEC", "$D2D2D2", "$D2D2D2", "$97B8C6", "$929292", "$CBD1E7"}},
    {"COLOR_BUTBARA_DATE", {"$8A8A8A", "$979797", "$ECECEC", "$C9C9C9", "$C0C0C0", "$9FB3BB", "$919191", "-"}},
    {"COLOR_BARAFONT_DATE", {"0", "1", "0", "$777777", "0", "0", "$474747", "1"}},
    {"BOLD_BARA_DATE", {"1", "0", "1", "1", "1", "1", "1", "0"}},
    {"COLOR_VIEW_DATE", {"-", "$C6CFFB", "-", "-", "-", "$76878F", "-", "$C6CFFB"}},
};
// The lines that are the same for the eight themes, already in decimal: 16777215 is 0xFFFFFF.
const char* const ThemeCommon[] = {
    "NAME_MENUFONT_DATE=Tahoma", "NAME_FLFONT_DATE=Tahoma", "NAME_ModulFONT_DATE=Tahoma", "NAME_BARA_DATE=Tahoma",
    "NAME_TAB_DATE=Tahoma", "NAME_LTITFONT_DATE=Tahoma", "SIZE_FLFONT_DATE=8", "SIZE_ModulFONT_DATE=8",
    "SIZE_MENUFONT_DATE=8", "SIZE_BARA_DATE=8", "BOLD_TAB_DATE=1", "COLOR_TABASORT_DATE=1",
    "BOLD_LTITFONT_DATE=8", "SIZE_LTITFONT_DATE=1", "BDFColorDATE_START=16777215", "UserFColorDATE_START=0",
};

// The INI text of a built-in theme (3 to 10); 11 to 13 have none.
void InitCustom(TStrings& lines, int aTip)
{
    // The section line is added even for themes without a text, so that SetCustom then works
    // entirely from the defaults of ReadRest.
    lines.Add("[Quelvar_DESIGN]");
    if (aTip < 3 || aTip > 10)
        return;
    // Theme 3 is column 0 and theme 10 column 7; the range test above keeps the index inside V.
    const int col = aTip - 3;
    for (const ThemeLine& l : ThemeLines) {
        const String v = QString::fromLatin1(l.V[col]);
        // Leaving the line out makes ReadRest use its default, which is not the same as storing an
        // empty or zero value.
        if (v == "-")
            continue;
        if (String(l.Key) == "@BMP") {
            // Here the column holds the key: theme 5 gives "BMP_DATERAC=?", where "?" stands for
            // the built-in picture.
            lines.Add(v + "=?");
            continue;
        }
        String value = v == "~" ? String() : v;
        // "$C89200" becomes 13144576, the decimal form that the text uses throughout.
        if (StartsStr("$", v))
            value = IntToStr(StrToInt(v)); // "$..." is hexadecimal
        lines.Add(QString::fromLatin1(l.Key) + "=" + value);
    }
    for (const char* c : ThemeCommon)
        lines.Add(QString::fromLatin1(c));
}
}

// Loads a built-in theme by building its INI text in memory and passing it through the same reader
// as a stored theme. With IsDesignState set, user, visibility, layout and picture name of the
// object are kept, and just the theme number, title bar and colours change.
void TDesignObj::SetCustom(TQlvModuleKind Kind, int aTip, bool IsDesignState)
{
    // The file name serves the constructor alone: the content is cleared at once and never saved,
    // so the user's own file is not altered.
    auto ini = std::make_unique<TMemIniFile>("DesignNew.ini");
    ini->Clear();
    TStringList lines;
    InitCustom(lines, aTip);
    ini->SetStrings(lines);
    IniFile = ini.get();
    const String sec = "Quelvar_DESIGN";
    const String prog = Qlv_ModuleID == 0 ? "SERV" : Qlv_ModuleID == 5 ? "RAC" : Qlv_ModuleID == 6 ? "SAuto" : "";
    if (!IsDesignState) {
        // Visibility is a user setting and not part of the theme. The value in use for this kind
        // is written over the one in the theme text, so the read below returns it unchanged.
        const int abo = DesignObj[Kind] ? DesignObj[Kind]->ABO_Invisible : ABO_Invisible;
        ini->WriteString(sec, "ABO_Invisible_DATE", String::number(abo));
        Cfg_UserID = 0;
        Cfg_sUser = ini->ReadString(sec, "Cfg_User", "");
        ABO_Invisible = ini->ReadInteger(sec, "ABO_Invisible_DATE", 0);
        BOriz = ini->ReadInteger(sec, "BOriz_DATE", 0);
        BVert = ini->ReadInteger(sec, "BVert_DATE", 0);
        sBMP = ini->ReadString(sec, "BMP_DATE" + prog, "?");
    }
    // The default applies to themes 11 to 13, which have no text: they end up numbered 4 for lists
    // or 3 for data windows. Theme 10 carries the number 2, so a later WriteDesignValues stores
    // its full set of colours.
    TipDesign = ini->ReadInteger(sec, "TIPDESIGN_DATE", Kind == mListe ? 4 : 3);
    TipTitleBAR = ini->ReadInteger(sec, "TITLEBAR_DATE", Kind == mListe ? 1 : 0);
    // Kind still selects the defaults for missing lines, although the keys are the DATE ones. The
    // view title text defaults to black here and to white for a stored theme.
    ReadRest(sec, "DATE", Kind, 0x000000);
    IniFile = nullptr;
}

// Keys run from "1.1" to "3.3" as row and column, matching the 1-based indexes used in FormColor;
// a missing key falls back to the built-in colour.
void ReadFormsPalette()
{
    const String file = ProgramFolder() + "Design.ini";
    TMemIniFile ini(file);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            FormColor[i][j] = ini.ReadInteger("Quelvar_FORMS_PALETTE", QString("%1.%2").arg(i).arg(j), DefFormColor[i][j]);
}

// ---------------------------------------------------------------- pictures

const char* const cstGlifeKindTable[28] = {
    "Permis", "Interzis", "Surub", "Linii", "Check", "Radio", "Anulat", "GrupX", "Grup0", "Crescator",
    "Descrescator", "ToolbVert", "ToolbOriz", "EscapeImg", "SCLogo", "Pag", "Quelvar", "Buget", "Expert", "Rubic",
    "MainExitImg", "GridSortDown", "GridSortUp", "GridSortUpDown", "Operat", "Hand", "Blocat", "Selector"};
const char* const cstDlgKindTable[5] = {"Warning", "Error", "Information", "Confirmation", "Atentie"};
// A name's position is its slot in FacesImageList, so entries may not be reordered on their own.
// Repeated names are allowed: LoadByNames puts the same picture into each of those slots.
const char* const cstFacesKindTable[31] = {
    "HatchB", "ButtonFace", "SpeedFace", "LookupFace", "IconFace", "Mijloc", "Hartie", "StopModi", "ImageListe",
    "ImageDate", "TabCtrlFace", "MenuTabCtrlFace", "MenuTabCtrlFaceL", "SiglaQuelvarImgX", "SiglaQuelvarImgX",
    "SiglaQuelvarImgLX", "SiglaQuelvarImgLX", "LookupFaceLight", "MainTitleBarSliceEX", "MainTitleBarSliceEX",
    "MainTitleBarSliceEX", "TitleBarSliceE", "TitleBarSliceE", "ImageService", "NewTask", "NoFilter", "Compuse",
    "Serii", "Info", "NewMess", "Adaugare"};
const char* const cstAnimatedKindTable[2] = {"LeftHandImglist", "BulineImgList"};
const int cstBtnKindCoord[108] = {
    -1, -1, -1, -1, -1, 41, -1, 43, 37, -1, -1, 0, -1, -1, 4, -1, -1, 27, -1, 10, 12, 6, -1, -1, 26, -1, -1, 28, 7, -1, 16, 18, 17, 19, 42, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 21, -1, -1, -1, -1, 14, -1, 11, -1, -1, -1, 20, 5, 8, -1, -1, 3, 2, -1, -1, 23, -1, 15, -1, 35, 31, 32, -1, -1, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1, 9, -1, -1, -1, 13, -1, -1, -1, -1, -1, 22, 25, 24, -1, -1, 29, 30, 33, 34, 36, 38, 39, 40
};

// The program's own artwork: each picture name gets a fixed stand-in of the size and cell layout its users
// expect, painted by the platform.
namespace {
using platform::TArtColor;
using platform::TArtShape;

// The 32-bit FNV-1a hash over the upper-cased name, relying on unsigned wrap-around. Case is
// folded so that two spellings of one name get the same shape and colour, and the result is the
// same on every run.
uint32_t NameHash(const String& s)
{
    uint32_t h = 2166136261u;
    const String u = UpperCase(s);
    for (int i = 1; i <= Length(u); ++i) {
        h ^= CharAt(u, i).unicode();
        h *= 16777619u;
    }
    return h;
}

// Names with a plain meaning get a fitting shape. The rest are spread over three neutral shapes by
// their hash, so a new name needs no entry here to get a stable picture.
TArtShape ShapeOf(const String& n0)
{
    const String n = UpperCase(n0);
    auto any = [&](std::initializer_list<const char*> l) {
        for (const char* s : l)
            if (n == s)
                return true;
        return false;
    };
    if (any({"OK", "PERMIS", "CHECK", "BUGET"})) return TArtShape::Check;
    if (any({"CANCEL", "CANCEL1", "NU", "NU1", "EXIT", "EXITMIC", "EXITMIC1", "XROSU", "INTERZIS", "BLUECLOSE", "BLUECLOSE1", "BIGEXIT", "MAINEXITIMG", "ANULAT"})) return TArtShape::Cross;
    if (any({"PRECEDENT", "SAGLEFT", "NPREV", "PREVPAG"})) return TArtShape::Left;
    if (any({"URMATOR", "SAGRIGHT", "NNEXT", "NEXTPAG"})) return TArtShape::Right;
    if (any({"SAGUP", "GRIDSORTUP", "CRESCATOR"})) return TArtShape::Up;
    if (any({"SAGDOWN", "GRIDSORTDOWN", "DESCRESCATOR"})) return TArtShape::Down;
    if (any({"NFIRST", "FIRSTPAG"})) return TArtShape::First;
    if (any({"NLAST", "LASTPAG"})) return TArtShape::Last;
    if (any({"PLUS", "ADD", "PLUSADD", "ADDMIC", "ADDMIC1", "BLUEADD", "PLUSVERDE", "PLUSALBASTRU", "ADAUGARE"})) return TArtShape::Plus;
    if (any({"DELETE", "MINUSDEL", "DELETEMIC", "DELETEMIC1", "MINUSORANGE"})) return TArtShape::Minus;
    switch (NameHash(n) % 3) {
    case 0: return TArtShape::Disc;
    case 1: return TArtShape::Square;
    default: return TArtShape::Diamond;
    }
}

// The remainder is taken while the hash is still unsigned, so the hue always lies between 0 and
// 359.
TArtColor HueOf(const String& n) { return TArtColor::FromHsv(int(NameHash(n) % 360), 170, 190); }

std::unique_ptr<TGraphic> GlyphStrip(const String& name, int cell, bool alpha)
{
    return platform::ArtGlyphStrip(ShapeOf(name), HueOf(name), cell, alpha);
}

TArtColor Rgb(int r, int g, int b) { return TArtColor::Rgb(r, g, b); }

// Names other than the tested ones, such as "Information", get the green disc; "Atentie" shares
// the colour of "Warning".
std::unique_ptr<TGraphic> DialogPicture(const String& name)
{
    const TArtColor c = name == "Error" ? Rgb(200, 40, 40) : name == "Warning" || name == "Atentie" ? Rgb(230, 160, 20)
                        : name == "Confirmation" ? Rgb(40, 120, 200) : Rgb(40, 160, 80);
    return platform::ArtDialogPicture(name == "Error" ? TArtShape::Cross : name == "Confirmation" ? TArtShape::Check : TArtShape::Disc, c);
}

// The picture of a component name of either source.
std::unique_ptr<TGraphic> MakePicture(const String& n, bool graf)
{
    // The tables are built on the first call and reused. The tests below run in order and the
    // first match returns, so a narrow name has to stand before a wider prefix or substring that
    // would also catch it.
    static const std::map<String, TArtColor> strips = {
        {"DarkBlueIcons", Rgb(20, 40, 140)}, {"BlueIcons", Rgb(30, 120, 230)}, {"TurquazIcons", Rgb(30, 190, 180)},
        {"RedIcons", Rgb(210, 40, 40)}, {"OrangeIcons", Rgb(240, 140, 20)}, {"YellowIcons", Rgb(220, 200, 20)},
        {"GreenIcons", Rgb(40, 160, 60)}, {"DisableIcons", Rgb(150, 150, 150)}};
    static const std::map<String, std::tuple<int, int, int, TArtColor>> badges = {
        {"TouchGreen", {2, 40, 40, Rgb(60, 180, 70)}}, {"TouchOrange", {2, 40, 40, Rgb(240, 140, 20)}},
        {"TouchPerl", {1, 48, 48, Rgb(230, 230, 240)}}, {"TouchPerlMic", {1, 36, 36, Rgb(230, 230, 240)}},
        {"TouchPerlW", {1, 64, 40, Rgb(230, 230, 240)}}, {"TouchPerlH", {1, 40, 64, Rgb(230, 230, 240)}},
        {"TouchBLUE", {2, 40, 40, Rgb(40, 110, 220)}}, {"TouchPink", {2, 40, 40, Rgb(230, 120, 170)}},
        {"TOUCHRED", {2, 40, 40, Rgb(210, 40, 40)}}};
    // Null on purpose: Add then registers the name with an empty picture, so a lookup finds it
    // while LoadByNames passes over it.
    if (n == "EmptyBitmap" || n == "ForSigla")
        return nullptr;
    if (auto s = strips.find(n); s != strips.end())
        return platform::ArtIconStrip(s->second);
    if (auto s = badges.find(n); s != badges.end())
        return platform::ArtBadge(std::get<0>(s->second), std::get<1>(s->second), std::get<2>(s->second), std::get<3>(s->second));
    // The digits after the seven letters select the variant: "BtnFace12" gives 12, and no number
    // or an unreadable one gives 0.
    if (StartsStr("BtnFace", n))
        return platform::ArtFaceThirds(StrToIntDef(Copy(n, 8), 0), 30);
    if (n == "ButtonFace" || n == "ButtonFace120")
        return platform::ArtNineSliceFace(10, 26);
    if (n == "Warning" || n == "Error" || n == "Confirmation" || n == "Information" || n == "Atentie")
        return DialogPicture(n);
    if (n == "SiglaQuelvarImgX" || n == "SiglaQuelvarImgLX")
        return platform::ArtLogo(110, 22, n == "SiglaQuelvarImgLX");
    if (StartsStr("SiglaBlack", n) || StartsStr("SiglaWhite", n)) {
        // The last letter picks the width: L is 282, M is 220 and anything else 232, all 41 high.
        const int w = EndsStr("L", n) ? 282 : EndsStr("M", n) ? 220 : 232;
        return platform::ArtLogo(w, 41, StartsStr("SiglaWhite", n));
    }
    if (n == "LookupFace" || n == "LookupFaceLight")
        return platform::ArtGradient(120, 60, Rgb(0xF0, 0xF0, 0xF0), Rgb(0xB0, 0xB0, 0xB0), true);
    if (StartsStr("TabCtrlFace", n))
        return platform::ArtGradient(140, 24, Rgb(0xFF, 0xFF, 0xFF), Rgb(0x90, 0x90, 0x90), false);
    if (StartsStr("MenuTabCtrlFace", n))
        return platform::ArtGradient(234, 46, Rgb(0xE8, 0xE8, 0xE8), Rgb(0x80, 0x80, 0x80), true);
    if (n == "Tab" || n == "TabDoc")
        return platform::ArtTabDecoration(234, 34);
    if (StartsStr("Dauna", n))
        return platform::ArtPlain(305, 200, Rgb(0xF8, 0xF8, 0xF8));
    if (n == "Nav")
        return GlyphStrip(n, 90, true);
    if (StartsStr("Image", n) || StartsStr("XImage", n))
        return platform::ArtGradient(20, 20, Rgb(0x70, 0x70, 0x70), Rgb(0xC0, 0xC0, 0xC0), true);
    // Only the main source gets the check and radio strips; in the graphics source the same names
    // fall through to the ordinary 32-pixel glyph strip.
    if (n == "Check" && !graf)
        return platform::ArtCheckStrip(20);
    if (n == "Radio" && !graf)
        return platform::ArtRadioStrip(20);
    if (n == "Permis")
        return GlyphStrip(n, 7, false);
    if (n == "HatchB" || n == "Mijloc" || n == "Hartie" || n == "SpeedFace" || n == "IconFace" || ContainsStr(n, "SliceE") ||
        ContainsStr(n, "SliceD") || n == "TitleFace" || n == "TitleFaceOld")
        return platform::ArtGradient(60, 24, Rgb(0xD8, 0xD8, 0xD8), Rgb(0xA0, 0xA0, 0xA0), true);
    // Default for names no test has caught: 32-pixel cells with alpha in the graphics source,
    // 20-pixel cells without alpha in the main source.
    return graf ? GlyphStrip(n, 32, true) : GlyphStrip(n, 20, false);
}
}

// An exact, case-sensitive lookup, unlike the folded one in LoadByNames; null for an unknown name.
// The holder keeps ownership.
TPicture* TQlvPictureHolder::Picture(const String& Name) const
{
    auto it = FPictures.find(Name);
    return it == FPictures.end() ? nullptr : it->second.get();
}

// Null in three cases: the name is unknown, its picture is empty, or its graphic is not a bitmap.
// Callers have to test the result.
TBitmap* TQlvPictureHolder::Bitmap(const String& Name) const
{
    TPicture* p = Picture(Name);
    return p ? dynamic_cast<TBitmap*>(p->Graphic()) : nullptr;
}

// G is destroyed when this returns, so the picture has to hold its own copy of the graphic. Adding
// a name a second time frees the earlier picture, which would leave borrowed pointers to it
// dangling, and lists the name twice in FOrder.
TPicture* TQlvPictureHolder::Add(const String& Name, std::unique_ptr<TGraphic> G)
{
    auto pic = std::make_unique<TPicture>();
    if (G)
        pic->SetGraphic(G.get());
    TPicture* raw = pic.get();
    FPictures[Name] = std::move(pic);
    FOrder.push_back(Name);
    return raw;
}

TQlvImageSource1::TQlvImageSource1(TComponent* AOwner) : TQlvPictureHolder(AOwner)
{
    for (const char* n : GrafSourceNames)
        Add(QString::fromLatin1(n), MakePicture(QString::fromLatin1(n), true));
}

// Puts the name of the button kind that uses the given picture on the clipboard. Case is ignored,
// the first matching kind wins, and "mkCustom" is the answer when there is none.
void TQlvImageSource1::EditDblClick(const String& PictureName)
{
    String kind = "mkCustom";
    for (int i = 0; i < QlvButtonKindCount; ++i)
        if (SameText(PictureName, QString::fromLatin1(cstBtnKindTableNew[i]))) {
            kind = QString::fromLatin1(DenKind[i]);
            break;
        }
    Clipboard()->SetAsText(kind);
}

namespace {
// Every picture of the source, in component order, against every entry of the name table, in index order.
// The table's entries are looked up by their case-folded name (SameText's folding): every form's first image
// source loads hundreds of pictures against tables of a hundred names.
template <typename Slot, size_t N>
void LoadByNames(TQlvPictureHolder* src, std::array<Slot*, N>& list, const char* const* table, bool graphic)
{
    // One name may map to several slots, hence a list of indexes. The folding must be the same
    // here and in the lookup below.
    std::map<String, std::vector<size_t>> entries;
    for (size_t i = 0; i < N; ++i)
        entries[UpperCase(QString::fromLatin1(table[i]))].push_back(i);
    for (const String& name : src->Names()) {
        auto e = entries.find(UpperCase(name));
        if (e == entries.end())
            continue;
        TPicture* p = src->Picture(name);
        // A slot without a usable picture keeps its earlier value; the Get functions for buttons
        // then fall back to the mkQuelvar picture.
        if (!p || !p->Graphic())
            continue;
        for (size_t i : e->second) {
            // Slots borrow from the source and own nothing, so pictures may be repainted or
            // assigned in place later but not replaced by new objects. Since names run in
            // component order, a later name with the same folded spelling wins.
            if constexpr (std::is_same_v<Slot, TGraphic>)
                list[i] = p->Graphic();
            else
                list[i] = graphic ? nullptr : p->Bitmap();
        }
    }
}
}

void TQlvBtnImageProvider::Load() { LoadByNames(Parent, BtnImageList, cstBtnKindTable, false); }
void TQlvGlifeImageProvider::Load() { LoadByNames(Parent, GlifeImageList, cstGlifeKindTable, false); }
void TQlvDlgImageProvider::Load() { LoadByNames(Parent, DlgImageList, cstDlgKindTable, false); }
void TQlvFacesImageProvider::Load()
{
    // Has to come first: the table also names the tab and button faces, and running it after the
    // lines below would put the main source's pictures back into those slots.
    LoadByNames(Parent, FacesImageList, cstFacesKindTable, false);
    TQlvImageSource1* g = static_cast<TQlvImageSource*>(Parent)->GetGrafSource();
    FacesImageList[faceTabCtrl] = FacesImageList[faceMenuTabCtrl] = g->Bitmap("MenuTabCtrlFace120");
    FacesImageList[faceMenuTabCtrlL] = g->Bitmap("MenuTabCtrlFace120L");
    FacesImageList[faceButton] = g->Bitmap("ButtonFace");
}
void TQlvBtnGrafProvider::Load()
{
    // The cast relies on Parent being a TQlvImageSource, which holds because that constructor
    // creates the providers with itself as parent.
    TQlvImageSource1* g = static_cast<TQlvImageSource*>(Parent)->GetGrafSource();
    LoadByNames(g, BtnImageListNew, cstBtnKindTableNew, true);
    // Set after the table run, so this picture takes precedence for mkClock over whatever the
    // table supplied.
    if (TPicture* p = g->Picture("Ceas"))
        BtnImageListNew[mkClock] = p->Graphic();
}
TQlvAnimatedImageProvider::~TQlvAnimatedImageProvider() = default;
void TQlvAnimatedImageProvider::Load()
{
    auto* src = static_cast<TQlvImageSource*>(Parent);
    // The slot only points at the list, which stays owned by the image source; a list not found
    // leaves its slot as it was.
    for (int i = 0; i < 2; ++i)
        if (TImageList* l = src->ImageList(QString::fromLatin1(cstAnimatedKindTable[i]))) {
            l->SetShareImages(true);
            AnimatedImageList[i] = l;
        }
}

// Construction has a fixed order: the providers exist first but stay unfilled, then pictures and
// image lists are made, then Loaded fills the providers, and ColorAdjustment recolours pixels in
// place so that the borrowed pointers stay valid.
TQlvImageSource::TQlvImageSource(TComponent* AOwner) : TQlvPictureHolder(AOwner)
{
    FBtnGrafProvider = std::make_unique<TQlvBtnGrafProvider>(this);
    FBtnImgProvider = std::make_unique<TQlvBtnImageProvider>(this);
    FGlifeImgProvider = std::make_unique<TQlvGlifeImageProvider>(this);
    FDlgImgProvider = std::make_unique<TQlvDlgImageProvider>(this);
    FFacesImgProvider = std::make_unique<TQlvFacesImageProvider>(this);
    FAnimatedImgProvider = std::make_unique<TQlvAnimatedImageProvider>(this);
    for (const char* n : ImageSourceNames)
        Add(QString::fromLatin1(n), MakePicture(QString::fromLatin1(n), false));
    auto hand = std::make_unique<TImageList>(nullptr);
    hand->SetWidth(32);
    hand->SetHeight(32);
    auto bul = std::make_unique<TImageList>(nullptr);
    // Both lists get four frames. The second one's hues are 0, 90, 180 and 270, with magenta as
    // the mask colour. The frame images are freed at the end of each pass, so the lists need their
    // own copies.
    for (int i = 0; i < 4; ++i) {
        auto h = GlyphStrip("LeftHand" + String::number(i), 32, true);
        hand->AddImage(h.get());
        auto b = platform::ArtBadge(1, 16, 16, TArtColor::FromHsv(i * 90, 160, 220));
        bul->AddMasked(static_cast<TBitmap*>(b.get()), RGB(255, 0, 255));
    }
    FImageLists["LeftHandImglist"] = std::move(hand);
    FImageLists["BulineImgList"] = std::move(bul);
    // Called by hand once everything is in place; before this point the providers would find no
    // image lists and an incomplete set of pictures.
    Loaded();
    ColorAdjustment();
}

TQlvImageSource::~TQlvImageSource()
{
    fGrafSource.reset();
}

TImageList* TQlvImageSource::ImageList(const String& Name) const
{
    auto it = FImageLists.find(Name);
    return it == FImageLists.end() ? nullptr : it->second.get();
}

void TQlvImageSource::Loaded()
{
    // A second run would copy the working backgrounds over their spare copies and so lose the
    // built-in ones after a user picture has been loaded.
    if (bIsAlreadyLoaded)
        return;
    bIsAlreadyLoaded = true;
    // The "X" pictures keep the built-in backgrounds, because ChangeFaceBmp overwrites the plain
    // ones in place and goes back to these for "?".
    for (const char* n : {"ImageListe", "ImageDate", "ImageService"})
        if (TPicture* from = Picture(n))
            if (TPicture* to = Picture(String("X") + n))
                to->Assign(from);
    FBtnGrafProvider->Load();
    FBtnImgProvider->Load();
    FGlifeImgProvider->Load();
    FDlgImgProvider->Load();
    FFacesImgProvider->Load();
    FAnimatedImgProvider->Load();
}

// Built on first use, which is already during Loaded, since the button graphics and the faces both
// draw on it. The image source owns it.
TQlvImageSource1* TQlvImageSource::GetGrafSource()
{
    if (!fGrafSource)
        fGrafSource = std::make_unique<TQlvImageSource1>(nullptr);
    return fGrafSource.get();
}

// Number 1 and any number without a case give the blue strip; -1 is the strip for disabled icons.
TBitmap* TQlvImageSource::IconsImg(int Care)
{
    const char* n = "BlueIcons";
    switch (Care) {
    case 0: n = "DarkBlueIcons"; break;
    case 2: n = "TurquazIcons"; break;
    case 3: n = "GreenIcons"; break;
    case 4: n = "RedIcons"; break;
    case 5: n = "OrangeIcons"; break;
    case 6: n = "YellowIcons"; break;
    case -1: n = "DisableIcons"; break;
    default: break;
    }
    return Bitmap(n);
}

// A kind out of range or without a picture gets the mkQuelvar image, so a missing drawing still
// shows something. The result is null only when that slot is empty too.
TBitmap* TQlvImageSource::BtnGetImage(TQlvButtonKind k) const
{
    TBitmap* b = (k >= 0 && k < QlvButtonKindCount) ? FBtnImgProvider->BtnImageList[k] : nullptr;
    return b ? b : FBtnImgProvider->BtnImageList[mkQuelvar];
}

TGraphic* TQlvImageSource::BtnGetGraphic(TQlvButtonKind k) const
{
    TGraphic* g = (k >= 0 && k < QlvButtonKindCount) ? FBtnGrafProvider->BtnImageListNew[k] : nullptr;
    return g ? g : FBtnGrafProvider->BtnImageListNew[mkQuelvar];
}

// Changes the background of list, main or service windows; other kinds are ignored. "?" goes back
// to the built-in picture, and a file that does not exist leaves the current one in place.
void TQlvImageSource::ChangeFaceBmp(TQlvFacesKindType btnKind, const String& FileIni)
{
    const char* own = btnKind == faceListe ? "ImageListe" : btnKind == faceMain ? "ImageDate"
                      : btnKind == faceService ? "ImageService" : nullptr;
    if (!own)
        return;
    if (FileIni == "?") {
        FFacesImgProvider->FacesImageList[btnKind] = Bitmap(String("X") + own);
        return;
    }
    if (!FileExists(FileIni))
        return;
    // Read into a separate bitmap first: if loading raises, the working picture and the slot are
    // still as they were.
    TBitmap loaded;
    loaded.LoadFromFile(FileIni); // raises on a picture it cannot read
    // loaded in place, so that controls holding the working picture see the new one
    TBitmap* work = Picture(own)->Bitmap();
    work->Assign(loaded);
    // Needed even though the bitmap was changed in place, as an earlier "?" may have left the slot
    // pointing at the spare copy.
    FFacesImgProvider->FacesImageList[btnKind] = work;
}

// Exact matches only, changed in place pixel by pixel, so shades next to OldColor stay. A null or
// empty bitmap is ignored.
void RepColor(TBitmap* Bitmap, TColor OldColor, TColor NewColor)
{
    if (!Bitmap || Bitmap->Empty())
        return;
    for (int y = 0; y < Bitmap->Height(); ++y)
        for (int x = 0; x < Bitmap->Width(); ++x)
            if (Bitmap->Canvas()->Pixels(x, y) == OldColor)
                Bitmap->Canvas()->SetPixel(x, y, NewColor);
}

// Takes the top left pixel as the transparent colour and lays the picture over a ground of aColor.
// The result is assembled in a second bitmap and assigned back, so the caller's object stays the
// same one.
void AdjustFuckingTransparency(TBitmap* victim, TColor aColor)
{
    if (!victim || victim->Empty())
        return;
    const TColor key = victim->Canvas()->Pixels(0, 0);
    TBitmap result(victim->Width(), victim->Height());
    result.Canvas()->Brush()->SetColor(aColor);
    result.Canvas()->FillRect(Rect(0, 0, victim->Width(), victim->Height()));
    result.Canvas()->BrushCopy(Rect(0, 0, victim->Width(), victim->Height()), victim,
                               Rect(0, 0, victim->Width(), victim->Height()), key);
    victim->Assign(result);
}

// Recolours the lookup face and the tab face by taking the colour at a sample point and replacing
// it across the whole bitmap. Results are fractional and cut to integers only in make, so the
// steps do not gather rounding errors.
void TQlvImageSource::ColorAdjustment()
{
    TBitmap* lookup = Bitmap("LookupFace");
    TBitmap* esc = Bitmap("EscapeImg");
    TBitmap* tab = Bitmap("TabCtrlFace");
    double cr = 0xD6, cg = 0xD6, cb = 0xD6;
    auto make = [&]() { return RGB(int(cr), int(cg), int(cb)); };
    // The colour at (2, 2) of EscapeImg is looked for in the lookup face and turned into the grey
    // 0xD6D6D6.
    if (lookup && esc && !esc->Empty())
        RepColor(lookup, esc->Canvas()->Pixels(2, 2), make());
    if (!tab || tab->Empty())
        return;
    const int sr = 255, sg = 255, sb = 255; // white
    const int mr = 0, mg = 0x80, mb = 0;    // green
    // The end colour mirrors the start colour around the middle one and is clamped: green gives 2
    // * 128 - 255 = 1, red and blue give -255 and so 0.
    const int er = std::clamp(2 * mr - sr, 0, 255), eg = std::clamp(2 * mg - sg, 0, 255), eb = std::clamp(2 * mb - sb, 0, 255);
    // A quarter of the way from white to green per step, that is -63.75, -31.75 and -63.75; the
    // first three steps give (191, 223, 191), (127, 191, 127) and (63, 159, 63).
    double dr = (mr - sr) / 4.0, dg = (mg - sg) / 4.0, db = (mb - sb) / 4.0;
    cr = sr; cg = sg; cb = sb;
    auto step = [&]() { cr += dr; cg += dg; cb += db; };
    // Samples the bitmap as it is now, after earlier replacements, so changing the order of the
    // calls can change which pixels are hit.
    auto rep = [&](int x, int y) { RepColor(tab, tab->Canvas()->Pixels(x, y), make()); };
    for (int x = 1; x <= 3; ++x) {
        step();
        rep(x, 15);
    }
    // A single tenth from the middle towards the end colour: green goes from 128 to 115.3, giving
    // (0, 115, 0).
    dr = (er - mr) / 10.0; dg = (eg - mg) / 10.0; db = (eb - mb) / 10.0;
    cr = mr; cg = mg; cb = mb;
    step();
    rep(67, 15);
    // Restarts from the middle with quarter steps of -31.75 in green: 96 for column 71, 64 for
    // column 68 and, after two more steps, the end value 1 for column 69.
    dr = (er - mr) / 4.0; dg = (eg - mg) / 4.0; db = (eb - mb) / 4.0;
    cr = mr; cg = mg; cb = mb;
    step();
    rep(71, 15);
    step();
    rep(68, 15);
    step();
    step();
    rep(69, 15);
}

void TQlvImageSource::InitNewDesign()
{
    // the theme of the program's own module kind, when the main window is a framework one
    if (Application && dynamic_cast<IQlvMainWnd*>(Application->MainForm()))
        DesignObj[QlvOwnerModuleKind(Application->MainForm())]->ReadDesignValues(mDate, "DesignNew.ini");
    // Read after the main window's own object: when that one is the list object, its LISTE
    // settings replace the DATE ones just loaded into it.
    DesignObj[mDate]->ReadDesignValues(mDate, "DesignNew.ini");
    DesignObj[mListe]->ReadDesignValues(mListe, "DesignNew.ini");
    ReadFormsPalette();
    const String fundal = ProgramFolder() + "Fundal/";
    // "?" means that no picture was chosen, so the face stays as it is. A name whose file is gone
    // is passed over inside ChangeFaceBmp.
    if (DesignObj[mDate]->sBMP != "?")
        ChangeFaceBmp(faceMain, fundal + DesignObj[mDate]->sBMP);
    if (DesignObj[mListe]->sBMP != "?")
        ChangeFaceBmp(faceListe, fundal + DesignObj[mListe]->sBMP);
}

// Lets the user pick a background, shows it at once and returns in sBMP the name to store,
// relative to the picture folder, or "?" for the built-in one. Cancelling the chooser leaves sBMP
// unchanged, unless the folder was missing on entry.
void TQlvImageSource::DesignExecute(TCustomForm* Sender, TQlvFacesKindType btnKind, TOpenDialog* PozeOpen, String& sBMP)
{
    // one spelling for the chooser and the log-on loading: paths are case-sensitive here
    const String folder = ProgramFolder() + "Fundal";
    PozeOpen->SetInitialDir(folder);
    if (!DirectoryExists(folder)) {
        // Without the folder, a stored picture name can't point to anything, so it is reset before
        // the attempt to create the folder.
        sBMP = "?";
        if (!ForceDirectories(folder)) {
            // A copy, because replace changes the string it is called on and the real path must
            // stay intact.
            String shown = folder;
            MessageDlg(QString("Nu pot crea directorul # %1").arg(shown.replace("\\", "\\\\")), mtError, {mbCancel}, 0);
            return;
        }
        // This is a small INI text under a bitmap's name, not a picture: it gives the chooser an
        // entry that stands for the built-in background.
        TMemIniFile marker(folder + "/Default.bmp");
        marker.WriteString("Quelvar", "BMP", "Forteaza BMP implicit");
        marker.UpdateFile();
    }
    PozeOpen->SetFileName(sBMP != "?" ? sBMP : String("*.bmp"));
    if (!PozeOpen->Execute())
        return;
    String name = PozeOpen->FileName();
    try {
        const String upper = name.toUpper();
        // Tests the whole path without regard to case, so the marker is turned into "?" before
        // anything tries to load it as a bitmap.
        if (upper.contains("DEFAULT.BMP"))
            name = "?";
        // Comes before the copying below: a file that can't be read raises here and goes to the
        // handler without being copied into the folder.
        ChangeFaceBmp(btnKind, name);
        if (Sender) {
            PostMessage(Sender->Handle(), WM_ERASEBKGND, 0, 0);
            Sender->Invalidate();
        }
        if (name != "?") {
            // The trailing delimiter is removed because folder has none; otherwise a picture
            // already in the folder would be taken for a foreign one and copied onto itself.
            const String dir = ExcludeTrailingPathDelimiter(ExtractFilePath(name));
            if (dir != folder) {
                // A picture from elsewhere is saved into the folder under its upper-cased name,
                // and that same spelling is stored, so the later load finds it.
                sBMP = ExtractFileName(name).toUpper();
                TBitmap b;
                b.LoadFromFile(name);
                b.SaveToFile(folder + "/" + sBMP);
            } else
                sBMP = ExtractFileName(name); // already there: the name as the folder holds it
        } else
            sBMP = "?";
    } catch (const std::exception&) {
        sBMP = "?";
        String shown = name;
        MessageDlg(QString("Nu pot incarca # %1 #Format necunoscut").arg(shown.replace("\\", "\\\\")), mtError, {mbCancel}, 0);
    }
}

// ---------------------------------------------------------------- unit start-up

TQlvImageSource* ImageSource = nullptr;
TColor TitleColor = 0x988058;

// Creates the six theme objects and the image source; repeated calls change nothing once both
// exist. The first entry of DesignObj stands for the whole array, so the entries have to be
// created and released together.
void InitQlvImageSource()
{
    if (!DesignObj[0])
        for (auto& d : DesignObj)
            d = new TDesignObj();
    if (!ImageSource) {
        ImageSource = new TQlvImageSource(nullptr);
        TitleColor = 0x988058;
        if (Application)
            Application->SetHintColor(0xE6E2D9);
    }
}

// Creates the source on first use, so code that runs before the regular start-up can ask for
// pictures too.
TQlvImageSource* GetImageSource()
{
    InitQlvImageSource();
    return ImageSource;
}
