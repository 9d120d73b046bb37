#include "framework/controls/QlvImageSource.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvTitle.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>

// ---------------------------------------------------------------- contrast colours and caption drawing

static bool IsSystemColor(TColor c) { return c < 0; }

static bool IsLight(TColor c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) > 382.5;
}

TColor ProperContrastColor(TColor C, int L, int D)
{
    if (IsSystemColor(C))
        return C;
    return IsLight(C) ? GetLighter(C, L) : GetDarker(C, D);
}

TColor ProperFontColor(TColor C)
{
    if (IsSystemColor(C) || IsLight(C))
        return 0x000000;
    return 0xFFFFFF;
}

void DrawDisabledText(TCanvas* Canvas, const TRect& ARect, const String& Text, unsigned Format, TColor DisableColor)
{
    Canvas->Font()->SetColor(DisableColor);
    TRect r = ARect;
    Canvas->DrawText(Text, r, Format | DT_HIDEPREFIX);
}

void PaintLabelText(TCanvas* Canvas, const String& Text, const TRect& Rect, unsigned Flags, TColor Color, bool)
{
    const TColor fontColor = Canvas->Font()->Color();
    Canvas->Font()->SetColor(ColorToRGB(fontColor));
    const int p = Text.indexOf('&');
    if (p < 0) {
        TRect r = Rect;
        Canvas->DrawText(Text, r, Flags);
        Canvas->Font()->SetColor(fontColor);
        return;
    }
    TRect R = Rect;
    Canvas->DrawText(Text, R, Flags | DT_CALCRECT);
    R.Right += 2;
    if (Flags & DT_CENTER) {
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
    auto width = [&](const String& s) {
        TRect m = R;
        Canvas->DrawText(s, m, partFlags | DT_CALCRECT);
        return m.Right - m.Left;
    };
    if (p > 0) {
        const String head = Text.left(p);
        TRect d = R;
        Canvas->DrawText(head, d, partFlags);
        R.Left += width(head);
    }
    if (p + 1 < Text.size()) {
        const String accent = Text.mid(p + 1, 1);
        Canvas->Font()->SetColor(Color);
        TRect d = R;
        Canvas->DrawText(accent, d, partFlags);
        R.Left += width(accent);
    }
    Canvas->Font()->SetColor(fontColor);
    if (R.Right > Rect.Right)
        R.Right = Rect.Right;
    if (p + 2 < Text.size()) {
        TRect d = R;
        Canvas->DrawText(Text.mid(p + 2), d, partFlags);
    }
}

// ---------------------------------------------------------------- design theme

TDesignObj* DesignObj[6] = {};

TDesignObj::TDesignObj()
{
    StartBkColor = MColors[idxCl1].Value;
    EndBkColor = 0xFFFFFF;
    DesignPath = ProgramFolder();
    SetDark();
    fModul = "?";
}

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

TDesignObj::Place TDesignObj::Choose(TQlvModuleKind Kind, const String& DesignName)
{
    fModul = "?";
    Place p;
    if (DesignName.toUpper() == "DESIGNNEW.INI") {
        p.File = DesignPath + DesignName;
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
String FontName(TCustomIniFile* ini, const String& sec, const String& key)
{
    return ini->ReadString(sec, key, "Tahoma").left(100);
}
}

void TDesignObj::ReadRest(const String& Sec, const String& S, TQlvModuleKind Kind, TColor LTitFontDefault)
{
    TCustomIniFile* f = IniFile;
    const bool liste = Kind == mListe;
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
    TabInactivFontColor = I(A("COLOR_TABINACTIV_"), ProperContrastColor(EndTabInactivColor, 20, 2));
    StartBkColor = I(B("COLOR_"), liste ? 0xB7B7B7 : 0xBFBFBF);
    EndBkColor = I(C("COLOR_"), StartBkColor);
}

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
        TipDesign = ini->ReadInteger(sec, "TIPDESIGN_" + S, -1);
        if (TipDesign == -1) {
            NewEntry = true;
            TipDesign = Kind == mListe ? 5 : 3;
        }
    }
    TipTitleBAR = ini->ReadInteger(sec, "TITLEBAR_" + S, Kind == mListe ? 1 : 0);
    IniFile = nullptr;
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
    EndTabColor = StartTabColor;
    EndTabInactivColor = StartTabInactivColor;
}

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
    EndTabColor = StartTabColor;
    EndTabInactivColor = StartTabInactivColor;
    ini->UpdateFile();
}

namespace {
// Lines of the built-in themes 3 to 10 that differ between themes; "$" marks a hexadecimal colour (the text
// holds every number in decimal), "-" an absent line, "~" an empty value.
struct ThemeLine { const char* Key; const char* V[8]; };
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
const char* const ThemeCommon[] = {
    "NAME_MENUFONT_DATE=Tahoma", "NAME_FLFONT_DATE=Tahoma", "NAME_ModulFONT_DATE=Tahoma", "NAME_BARA_DATE=Tahoma",
    "NAME_TAB_DATE=Tahoma", "NAME_LTITFONT_DATE=Tahoma", "SIZE_FLFONT_DATE=8", "SIZE_ModulFONT_DATE=8",
    "SIZE_MENUFONT_DATE=8", "SIZE_BARA_DATE=8", "BOLD_TAB_DATE=1", "COLOR_TABASORT_DATE=1",
    "BOLD_LTITFONT_DATE=8", "SIZE_LTITFONT_DATE=1", "BDFColorDATE_START=16777215", "UserFColorDATE_START=0",
};

// The INI text of a built-in theme (3 to 10); 11 to 13 have none.
void InitCustom(TStrings& lines, int aTip)
{
    lines.Add("[Quelvar_DESIGN]");
    if (aTip < 3 || aTip > 10)
        return;
    const int col = aTip - 3;
    for (const ThemeLine& l : ThemeLines) {
        const String v = QString::fromLatin1(l.V[col]);
        if (v == "-")
            continue;
        if (String(l.Key) == "@BMP") {
            lines.Add(v + "=?");
            continue;
        }
        String value = v == "~" ? String() : v;
        if (v.startsWith('$'))
            value = String::number(v.mid(1).toInt(nullptr, 16));
        lines.Add(QString::fromLatin1(l.Key) + "=" + value);
    }
    for (const char* c : ThemeCommon)
        lines.Add(QString::fromLatin1(c));
}
}

void TDesignObj::SetCustom(TQlvModuleKind Kind, int aTip, bool IsDesignState)
{
    auto ini = std::make_unique<TMemIniFile>("DesignNew.ini");
    ini->Clear();
    TStringList lines;
    InitCustom(lines, aTip);
    ini->SetStrings(lines);
    IniFile = ini.get();
    const String sec = "Quelvar_DESIGN";
    const String prog = Qlv_ModuleID == 0 ? "SERV" : Qlv_ModuleID == 5 ? "RAC" : Qlv_ModuleID == 6 ? "SAuto" : "";
    if (!IsDesignState) {
        const int abo = DesignObj[Kind] ? DesignObj[Kind]->ABO_Invisible : ABO_Invisible;
        ini->WriteString(sec, "ABO_Invisible_DATE", String::number(abo));
        Cfg_UserID = 0;
        Cfg_sUser = ini->ReadString(sec, "Cfg_User", "");
        ABO_Invisible = ini->ReadInteger(sec, "ABO_Invisible_DATE", 0);
        BOriz = ini->ReadInteger(sec, "BOriz_DATE", 0);
        BVert = ini->ReadInteger(sec, "BVert_DATE", 0);
        sBMP = ini->ReadString(sec, "BMP_DATE" + prog, "?");
    }
    TipDesign = ini->ReadInteger(sec, "TIPDESIGN_DATE", Kind == mListe ? 4 : 3);
    TipTitleBAR = ini->ReadInteger(sec, "TITLEBAR_DATE", Kind == mListe ? 1 : 0);
    ReadRest(sec, "DATE", Kind, 0x000000);
    IniFile = nullptr;
}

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
const char* const cstFacesKindTable[31] = {
    "HatchB", "ButtonFace", "SpeedFace", "LookupFace", "IconFace", "Mijloc", "Hartie", "StopModi", "ImageListe",
    "ImageDate", "TabCtrlFace", "MenuTabCtrlFace", "MenuTabCtrlFaceL", "SiglaQuelvarImgX", "SiglaQuelvarImgX",
    "SiglaQuelvarImgLX", "SiglaQuelvarImgLX", "LookupFaceLight", "MainTitleBarSliceEX", "MainTitleBarSliceEX",
    "MainTitleBarSliceEX", "TitleBarSliceE", "TitleBarSliceE", "ImageService", "NewTask", "NoFilter", "Compuse",
    "Serii", "Info", "NewMess", "Adaugare"};
const char* const cstAnimatedKindTable[2] = {"LeftHandImglist", "BulineImgList"};
const char* const cstBtnKindTable[QlvButtonKindCount] = {
    "NFIRST",
    "PRECEDENT",
    "URMATOR",
    "NLAST",
    "ADD",
    "DELETE",
    "JURNAL",
    "VIZUAL",
    "PRINT",
    "OK",
    "CANCEL",
    "HELP",
    "EMPTYBITMAP",
    "OK",
    "NU",
    "EXIT",
    "CANCEL",
    "RETRY",
    "EMPTYBITMAP",
    "BUGET",
    "EDIT",
    "ANALITIC",
    "DETALII",
    "QUELVAR",
    "SAVE",
    "PLUS",
    "BUNELTE",
    "CONFIG",
    "STOC",
    "SOLD",
    "BINTR",
    "BSEDIU",
    "BIES",
    "BBANI",
    "MAIL",
    "BIGEXIT",
    "PLUSADD",
    "MINUSDEL",
    "FIRSTPAG",
    "LASTPAG",
    "PREVPAG",
    "NEXTPAG",
    "NPREV",
    "NNEXT",
    "FIND",
    "FINDNEXT",
    "GRAFIC",
    "SAVEAS",
    "ADDMIC",
    "DETALIIMIC",
    "DELETEMIC",
    "FOAIE",
    "SPLIT",
    "CEAS",
    "BLUECLOSE",
    "BLUESEARCH",
    "BLUEADD",
    "BLUEDETALII",
    "BLUEEKIV",
    "BLUEINFO",
    "OK",
    "NU",
    "SAGLEFT",
    "SAGRIGHT",
    "SAGDOWN",
    "SAGUP",
    "CODBARE",
    "BALANTA",
    "GUYS",
    "SEMAFOR",
    "LUPA",
    "DISKIN",
    "DISKOUT",
    "DOCSTAR",
    "CERTIF",
    "CONTRACT",
    "DOCIN",
    "SUPORT",
    "SUBUNIT",
    "FILEIN",
    "FILEOUT",
    "CLASIF",
    "FILESBLUE",
    "TOOLS",
    "ANGRENAJ",
    "BLOCAJ",
    "KEIE",
    "STEAG",
    "BLITZ",
    "CLOCK",
    "DOSARE",
    "EXPERT",
    "RUBIC",
    "BLUEPLAY",
    "BLUEREC",
    "CONSTANTE",
    "MAINEXITIMG",
    "EXITMIC",
    "WORD",
    "EXCEL",
    "PIVOT",
    "SUPLIM",
    "COLOR1",
    "COLOR2",
    "LUPA1",
    "ETAJ",
    "PIE",
    "X1",
    "MeniuBlue",
    "MeniuBlueYellow",
    "SAFT",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?"
};
const char* const cstBtnKindTableNew[QlvButtonKindCount] = {
    "nFirst",
    "Precedent",
    "Urmator",
    "nLast",
    "Add",
    "Delete",
    "Jurnal",
    "VIZUAL",
    "Print",
    "OK",
    "Cancel",
    "Help",
    "EMPTYBITMAP",
    "OK",
    "NU",
    "EXIT",
    "CANCEL",
    "Retry",
    "EMPTYBITMAP",
    "BUGET",
    "Edit",
    "Analitic",
    "Detalii",
    "Quelvar",
    "Save",
    "Plus",
    "BUNELTE",
    "Config",
    "Stoc",
    "Sold",
    "BINTR",
    "BSEDIU",
    "BIES",
    "BBANI",
    "Mail",
    "BigExit",
    "PlusAdd",
    "MinusDel",
    "FirstPag",
    "LastPag",
    "PrevPag",
    "NextPag",
    "nPrev",
    "nNext",
    "Find",
    "FindNext",
    "Grafic",
    "SaveAs",
    "AddMic",
    "DetaliiMic",
    "DeleteMic",
    "Foaie",
    "Split",
    "Ceas",
    "BlueClose",
    "BlueSearch",
    "BlueAdd",
    "BlueDetalii",
    "BlueEkiv",
    "BlueInfo",
    "OK",
    "NU",
    "SagLeft",
    "SagRight",
    "SagDown",
    "SagUp",
    "CodBare",
    "Balanta",
    "Guys",
    "Semafor",
    "Lupa",
    "DiskIn",
    "DiskOut",
    "DocStar",
    "Certif",
    "Contract",
    "DocIn",
    "Suport",
    "Subunit",
    "FileIn",
    "FileOut",
    "Clasif",
    "FilesBlue",
    "Tools",
    "Angrenaj",
    "Blocaj",
    "Keie",
    "Steag",
    "Blitz",
    "Clock",
    "Dosare",
    "Expert",
    "Rubic",
    "BluePlay",
    "BlueRec",
    "Constante",
    "MAINEXITIMG",
    "EXITMIC",
    "Word",
    "Excel",
    "Pivot",
    "Suplim",
    "Color1",
    "Color2",
    "Lupa1",
    "Etaj",
    "Pie",
    "X1",
    "Print1",
    "Print2",
    "Print3",
    "DiskIn1",
    "DiskOut1",
    "Save1",
    "SaveAs1",
    "Cancel1",
    "BlueClose1",
    "ExitMic1",
    "Quelvar1",
    "Steag1",
    "Word1",
    "Excel1",
    "Retry1",
    "Retry2",
    "Retry3",
    "Retry4",
    "Retry5",
    "Edit1",
    "Edit2",
    "Edit3",
    "BBani1",
    "BBani2",
    "BBani3",
    "BBani4",
    "BBani5",
    "Balanta1",
    "Rubic1",
    "Nu1",
    "Suport1",
    "Ceas1",
    "Ceas2",
    "Ceas3",
    "Ceas4",
    "Ceas5",
    "Clock1",
    "Clock2",
    "Clock3",
    "Detalii1",
    "Detalii2",
    "Detalii3",
    "Detalii4",
    "Detalii5",
    "Tools1",
    "Tools2",
    "BIntr1",
    "BIes1",
    "BSediu1",
    "BUnelte1",
    "BUnelte2",
    "Grafic1",
    "Grafic2",
    "Grafic3",
    "Vizual1",
    "BlueSearch1",
    "FindNext1",
    "DeleteMic1",
    "Rubic2",
    "BluePlay1",
    "BlueRec1",
    "BUnelte3",
    "DetaliiMic1",
    "AddMic1",
    "Foaie1",
    "Foaie2",
    "Help1",
    "Find1",
    "Angrenaj1",
    "Angrenaj2",
    "Clasif1",
    "Clasif2",
    "Clasif3",
    "CodBare1",
    "CodBare2",
    "CodBare3",
    "Sold1",
    "BlueInfo1",
    "Contract1",
    "Guys1",
    "Stoc1",
    "Mail1",
    "Mail2",
    "Mail3",
    "FilesBlue1",
    "Dosare1",
    "Dosare2",
    "Dosare3",
    "Calendar1",
    "Calendar2",
    "CalendarBack1",
    "CalendarBack2",
    "CalendarBlocat1",
    "CalendarBlocat2",
    "CalendarNext1",
    "Calendar2Next",
    "CasaIn1",
    "Checklist1",
    "Checklist2",
    "Checklist3",
    "Checklist4",
    "Cutie1",
    "Cutie2",
    "Cutii1",
    "Cutii2",
    "DocHelp1",
    "DocHelp2",
    "DocMin1",
    "DocMin2",
    "DocOut1",
    "DocOut2",
    "DocX1",
    "DocX2",
    "Folder1",
    "Folder2",
    "Folder3",
    "Folder4",
    "Folder5",
    "Folder6",
    "Lacat1",
    "Lacat2",
    "Lacat3",
    "Lacat4",
    "Lacat5",
    "Lacat6",
    "List1",
    "List2",
    "Pivot1",
    "Pivot2",
    "Pivot3",
    "Pivot4",
    "Plic1",
    "Plic2",
    "Puncte1",
    "Puncte2",
    "Refresh1",
    "Refresh2",
    "Zar1",
    "Zar2",
    "InfoAdanc",
    "InfoStroke",
    "Custodie",
    "Discount",
    "Echiv",
    "Factura",
    "MinusOrange",
    "PlusAlbastru",
    "PlusVerde",
    "Promo",
    "Sold2",
    "Stea",
    "Taxe",
    "Transfer",
    "XRosu",
    "Limba",
    "Limba1",
    "Limba2",
    "bArhiva",
    "bAsoc",
    "bExpert",
    "bJurnal",
    "bList2D",
    "bMail",
    "bPrint",
    "bToate",
    "bToWord",
    "Camion",
    "ColorPicker",
    "bMeniuBlue",
    "bMeniuBlueYellow",
    "bSAFT"
};
const char* const DenKind[QlvButtonKindCount] = {
    "mkFirst",
    "mkPrev",
    "mkNext",
    "mkLast",
    "mkAdd",
    "mkDelete",
    "mkRecord",
    "mkView",
    "mkPrint",
    "mkOK",
    "mkCancel",
    "mkHelp",
    "mkCustom",
    "mkYes",
    "mkNo",
    "mkClose",
    "mkAbort",
    "mkRetry",
    "mkIgnore",
    "mkAll",
    "mkEdit",
    "mkAnalitic",
    "mkDetalii",
    "mkQuelvar",
    "mkSave",
    "mkPlus",
    "mkUnelte",
    "mkConfig",
    "mkStoc",
    "mkSold",
    "mkIntr",
    "mkTransf",
    "mkIes",
    "mkBani",
    "mkMail",
    "mkBigExit",
    "mkPlusAdd",
    "mkMinusDel",
    "mkFirstPag",
    "mkLastPag",
    "mkPrevPag",
    "mkNextPag",
    "mknPrev",
    "mknNext",
    "mkFind",
    "mkFindNext",
    "mkGrafic",
    "mkSaveAs",
    "mkAddMic",
    "mkDetaliiMic",
    "mkDeleteMic",
    "mkFoaie",
    "mkSplit",
    "mkCeas",
    "mkBlueClose",
    "mkBlueSearch",
    "mkBlueAdd",
    "mkBlueDetalii",
    "mkBlueEkiv",
    "mkBlueInfo",
    "mkYesToAll",
    "mkNoToAll",
    "mkSagLeft",
    "mkSagRight",
    "mkSagDown",
    "mkSagUp",
    "mkCodBare",
    "mkBalanta",
    "mkGuys",
    "mkSemafor",
    "mkLupa",
    "mkDiskIn",
    "mkDiskOut",
    "mkDocStar",
    "mkCertif",
    "mkContract",
    "mkDocIn",
    "mkSuport",
    "mkSubunit",
    "mkFileIn",
    "mkFileOut",
    "mkClasif",
    "mkFilesBlue",
    "mkTools",
    "mkAngrenaj",
    "mkBlocaj",
    "mkKeie",
    "mkSteag",
    "mkBlitz",
    "mkClock",
    "mkDosare",
    "mkExpert",
    "mkRubic",
    "mkBluePlay",
    "mkBlueRec",
    "mkConstante",
    "mkMainExit",
    "mkExit",
    "mkWord",
    "mkExcel",
    "mkPivot",
    "mkSuplim",
    "mkColor1",
    "mkColor2",
    "mkLupa1",
    "mkEtaj",
    "mkPie",
    "mkX1",
    "mkPrint1",
    "mkPrint2",
    "mkPrint3",
    "mkDiskIn1",
    "mkDiskOut1",
    "mkSave1",
    "mkSaveAs1",
    "mkCancel1",
    "mkBlueClose1",
    "mkExit1",
    "mkQuelvar1",
    "mkSteag1",
    "mkWord1",
    "mkExcel1",
    "mkRetry1",
    "mkRetry2",
    "mkRetry3",
    "mkRetry4",
    "mkRetry5",
    "mkEdit1",
    "mkEdit2",
    "mkEdit3",
    "mkBani1",
    "mkBani2",
    "mkBani3",
    "mkBani4",
    "mkBani5",
    "mkBalanta1",
    "mkRubic1",
    "mkNo1",
    "mkSuport1",
    "mkCeas1",
    "mkCeas2",
    "mkCeas3",
    "mkCeas4",
    "mkCeas5",
    "mkClock1",
    "mkClock2",
    "mkClock3",
    "mkDetalii1",
    "mkDetalii2",
    "mkDetalii3",
    "mkDetalii4",
    "mkDetalii5",
    "mkTools1",
    "mkTools2",
    "mkIntr1",
    "mkIes1",
    "mkTransf1",
    "mkUnelte1",
    "mkUnelte2",
    "mkGrafic1",
    "mkGrafic2",
    "mkGrafic3",
    "mkView1",
    "mkBlueSearch1",
    "mkFindNext1",
    "mkDeleteMic1",
    "mkRubic2",
    "mkBluePlay1",
    "mkBlueRec1",
    "mkUnelte3",
    "mkDetaliiMic1",
    "mkAddMic1",
    "mkFoaie1",
    "mkFoaie2",
    "mkHelp1",
    "mkFind1",
    "mkAngrenaj1",
    "mkAngrenaj2",
    "mkClasif1",
    "mkClasif2",
    "mkClasif3",
    "mkCodBare1",
    "mkCodBare2",
    "mkCodBare3",
    "mkSold1",
    "mkBlueInfo1",
    "mkContract1",
    "mkGuys1",
    "mkStoc1",
    "mkMail1",
    "mkMail2",
    "mkMail3",
    "mkFilesBlue1",
    "mkDosare1",
    "mkDosare2",
    "mkDosare3",
    "mkCalendar1",
    "mkCalendar2",
    "mkCalendarBack1",
    "mkCalendarBack2",
    "mkCalendarBlocat1",
    "mkCalendarBlocat2",
    "mkCalendarNext1",
    "mkCalendar2Next",
    "mkCasaIn1",
    "mkChecklist1",
    "mkChecklist2",
    "mkChecklist3",
    "mkChecklist4",
    "mkCutie1",
    "mkCutie2",
    "mkCutii1",
    "mkCutii2",
    "mkDocHelp1",
    "mkDocHelp2",
    "mkDocMin1",
    "mkDocMin2",
    "mkDocOut1",
    "mkDocOut2",
    "mkDocX1",
    "mkDocX2",
    "mkFolder1",
    "mkFolder2",
    "mkFolder3",
    "mkFolder4",
    "mkFolder5",
    "mkFolder6",
    "mkLacat1",
    "mkLacat2",
    "mkLacat3",
    "mkLacat4",
    "mkLacat5",
    "mkLacat6",
    "mkList1",
    "mkList2",
    "mkPivot1",
    "mkPivot2",
    "mkPivot3",
    "mkPivot4",
    "mkPlic1",
    "mkPlic2",
    "mkPuncte1",
    "mkPuncte2",
    "mkRefresh1",
    "mkRefresh2",
    "mkZar1",
    "mkZar2",
    "mkInfoAdanc",
    "mkInfoStroke",
    "mkCustodie",
    "mkDiscount",
    "mkEchiv",
    "mkFactura",
    "mkMinusOrange",
    "mkPlusAlbastru",
    "mkPlusVerde",
    "mkPromo",
    "mkSold2",
    "mkStea",
    "mkTaxe",
    "mkTransfer",
    "mkXRosu",
    "mkLimba",
    "mkLimba1",
    "mkLimba2",
    "mkbArhiva",
    "mkbAsoc",
    "mkbExpert",
    "mkbJurnal",
    "mkbList2D",
    "mkbMail",
    "mkbPrint",
    "mkbToate",
    "mkbToWord",
    "mkCamion",
    "mkColorPicker",
    "mkMeniuBlue",
    "mkMeniuBlueYellow",
    "mkSAFT"
};
const int cstBtnKindCoord[108] = {
    -1, -1, -1, -1, -1, 41, -1, 43, 37, -1, -1, 0, -1, -1, 4, -1, -1, 27, -1, 10, 12, 6, -1, -1, 26, -1, -1, 28, 7, -1, 16, 18, 17, 19, 42, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 21, -1, -1, -1, -1, 14, -1, 11, -1, -1, -1, 20, 5, 8, -1, -1, 3, 2, -1, -1, 23, -1, 15, -1, 35, 31, 32, -1, -1, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1, 9, -1, -1, -1, 13, -1, -1, -1, -1, -1, 22, 25, 24, -1, -1, 29, 30, 33, 34, 36, 38, 39, 40
};
static const char* const ImageSourceNames[] = {
    "Warning",
    "Error",
    "Confirmation",
    "Information",
    "OK",
    "Cancel",
    "Help",
    "Nu",
    "Exit",
    "Jurnal",
    "Delete",
    "Surub",
    "Interzis",
    "Permis",
    "Edit",
    "Analitic",
    "Linii",
    "nFirst",
    "nPrev",
    "nNext",
    "nLast",
    "SpeedFace",
    "LookupFace",
    "IconFace",
    "Mijloc",
    "Hartie",
    "StopModi",
    "Precedent",
    "Urmator",
    "Plus",
    "Save",
    "Anulat",
    "crescator",
    "GrupX",
    "Grup0",
    "ToolbVert",
    "ToolbOriz",
    "BUnelte",
    "Config",
    "Stoc",
    "Sold",
    "BIntr",
    "BIes",
    "BSediu",
    "BBani",
    "BigExit",
    "Avansat",
    "Vizual",
    "PrnSetup",
    "SCLogo",
    "Pag",
    "PlusAdd",
    "MinusDel",
    "FirstPag",
    "LastPag",
    "PrevPag",
    "NextPag",
    "Mail",
    "Quelvar",
    "Print",
    "Retry",
    "Detalii",
    "Find",
    "FindNext",
    "Grafic",
    "SaveAs",
    "Buget",
    "EmptyBitmap",
    "TabCtrlFace",
    "MainExitImgX",
    "GridSortDown",
    "GridSortUp",
    "GridSortUpDown",
    "LookupFaceLight",
    "Radio",
    "Check",
    "Hand",
    "Operat",
    "Blocat",
    "AddMic",
    "DetaliiMic",
    "DeleteMic",
    "Foaie",
    "Ceas",
    "TitleBarSliceE",
    "TitleBarSliceD",
    "Split",
    "EscapeImg",
    "Selector",
    "HatchB",
    "BlueClose",
    "BlueSearch",
    "BlueAdd",
    "BlueDetalii",
    "BlueInfo",
    "Add",
    "SagLeft",
    "SagRight",
    "SagUp",
    "SagDown",
    "descrescator",
    "NewTask",
    "CodBare",
    "Balanta",
    "Compuse",
    "Serii",
    "Suport",
    "Subunit",
    "DocIn",
    "FileIn",
    "Contract",
    "Certif",
    "DocStar",
    "DiskOut",
    "Lupa",
    "Semafor",
    "Guys",
    "FileOut",
    "Keie",
    "Blocaj",
    "Angrenaj",
    "Tools",
    "FilesBlue",
    "Clasif",
    "Steag",
    "Blitz",
    "Clock",
    "Dosare",
    "Info",
    "NoFilter",
    "XImageDate",
    "XImageListe",
    "XImageService",
    "NewMess",
    "Expert",
    "BluePlay",
    "BlueRec",
    "BlueEkiv",
    "MenuTabCtrlFace",
    "Rubic",
    "MainTitleBarSliceD",
    "TabCtrlFace120",
    "Constante",
    "TouchGreen",
    "TouchOrange",
    "TouchPerl",
    "TouchPerlW",
    "TouchPerlH",
    "ImageService",
    "ImageListe",
    "ImageDate",
    "MenuTabCtrlFace120Old",
    "TouchPink",
    "TouchBLUE",
    "TOUCHRED",
    "Adaugare",
    "ExitMic",
    "TabCtrlFace120x",
    "TabCtrlFacex",
    "MenuTabCtrlFaceL",
    "MenuTabCtrlFace120LOld",
    "TouchPerlMic",
    "MainTitleBarSliceELX",
    "SiglaQuelvarImgLX",
    "MainTitleBarSliceEX",
    "MainExitImg",
    "SiglaQuelvarImgX",
    "ButtonFace120",
    "ButtonFace",
    "DarkBlueIcons",
    "BlueIcons",
    "TurquazIcons",
    "RedIcons",
    "OrangeIcons",
    "YellowIcons",
    "GreenIcons",
    "Atentie",
    "Word",
    "Excel",
    "DisableIcons",
    "DiskIn"
};
static const char* const GrafSourceNames[] = {
    "Guys",
    "SiglaBlack60L",
    "SiglaBlack60R",
    "SiglaBlack60M",
    "BtnFace1",
    "BtnFace2",
    "MenuTabCtrlFace120",
    "MenuTabCtrlFace120L",
    "SiglaBlack100L",
    "Tab",
    "SiglaBlack100R",
    "TabDoc",
    "TitleBut1",
    "TitleBut2",
    "TitleBut0",
    "TitleLuna1",
    "TitleLuna2",
    "TitleLuna1A",
    "TitleLuna2A",
    "SiglaBlack100M",
    "Close2",
    "Close1",
    "Min2",
    "Min1",
    "Max2",
    "Max1",
    "Date2",
    "Date1",
    "Date3",
    "SiglaWhite100L",
    "SiglaWhite100R",
    "SiglaWhite100M",
    "SiglaWhite60L",
    "SiglaWhite60R",
    "SiglaWhite60M",
    "SiglaBlack20L",
    "SiglaBlack20R",
    "SiglaBlack20M",
    "SiglaWhite20L",
    "SiglaWhite20R",
    "SiglaWhite20M",
    "ForSigla",
    "Print",
    "Print1",
    "Print2",
    "Print3",
    "DiskIn",
    "DiskOut",
    "DiscIn1",
    "DiscOut1",
    "Save",
    "SaveAs",
    "SaveAs1",
    "Save1",
    "BlueClose",
    "ExitMic",
    "Cancel",
    "BlueClose1",
    "ExitMic1",
    "Cancel1",
    "Steag",
    "Quelvar",
    "Quelvar1",
    "Steag1",
    "Retry",
    "Word",
    "Excel",
    "Retry1",
    "Word1",
    "Excel1",
    "Retry2",
    "Retry3",
    "Retry4",
    "Retry5",
    "Edit",
    "Analitic",
    "BBani",
    "Edit1",
    "Edit2",
    "Edit3",
    "BBani1",
    "BBani3",
    "BBani2",
    "Analitic1",
    "Analitic2",
    "Analitic3",
    "Balanta",
    "Rubic",
    "Balanta1",
    "Rubic1",
    "BBani4",
    "BBani5",
    "Semafor",
    "Keie",
    "Nu",
    "Suport",
    "Suport1",
    "Nu1",
    "Ceas",
    "Clock",
    "Ceas1",
    "Ceas2",
    "Ceas3",
    "Ceas4",
    "Ceas5",
    "Clock1",
    "Clock3",
    "Clock2",
    "Detalii",
    "Detalii1",
    "Detalii2",
    "Detalii3",
    "Detalii4",
    "Detalii5",
    "Tools",
    "Tools1",
    "Tools2",
    "BIntr",
    "BIes",
    "BSediu",
    "BIes1",
    "BIntr1",
    "BSediu1",
    "SagLeft",
    "SagRight",
    "SagUp",
    "SagDown",
    "BUnelte",
    "Grafic",
    "Grafic1",
    "Grafic2",
    "Grafic3",
    "BUnelte1",
    "BUnelte2",
    "Vizual",
    "Vizual1",
    "BlueSearch",
    "FindNext1",
    "Lupa",
    "FindNext",
    "BlueSearch1",
    "Lupa1",
    "PlusAdd",
    "MinusDel",
    "Add",
    "Delete",
    "DeleteMic",
    "DeleteMic1",
    "Rubic2",
    "BluePlay",
    "BlueRec",
    "BluePlay1",
    "BlueRec1",
    "BUnelte3",
    "Config",
    "Avansat",
    "AddMic",
    "DetaliiMic",
    "AddMic1",
    "DetaliiMic1",
    "Foaie",
    "Foaie1",
    "Foaie2",
    "LookupFace",
    "Mijloc",
    "Hartie",
    "EmptyBitmap",
    "TabCtrlFace",
    "LookupFaceLight",
    "MenuTabCtrlFace",
    "MainTitleBarSliceD",
    "TabCtrlFace120",
    "TouchPerl",
    "TouchPerlW",
    "TouchPerlH",
    "MenuTabCtrlFace120Old",
    "TabCtrlFace120x",
    "TabCtrlFacex",
    "MenuTabCtrlFaceL",
    "MenuTabCtrlFace120LOld",
    "TouchPerlMic",
    "MainTitleBarSliceELX",
    "SiglaQuelvarImgLX",
    "MainTitleBarSliceEX",
    "MainExitImg",
    "SiglaQuelvarImgX",
    "ButtonFace120",
    "ButtonFace",
    "Precedent",
    "Urmator",
    "Plus",
    "Help",
    "Help1",
    "Find",
    "Find1",
    "Angrenaj",
    "Angrenaj1",
    "Angrenaj2",
    "Clasif",
    "CodBare",
    "Clasif1",
    "Clasif2",
    "Clasif3",
    "CodBare1",
    "CodBare2",
    "CodBare3",
    "BlueInfo3",
    "Surub",
    "Interzis",
    "Permis",
    "Linii",
    "SpeedFace",
    "ToolbVert",
    "ToolbOriz",
    "Pag",
    "Blocat",
    "TitleBarSliceE",
    "TitleBarSliceD",
    "HatchB",
    "Compuse",
    "Serii",
    "Blocaj",
    "BlueInfo",
    "XImageDate",
    "XImageListe",
    "XImageService",
    "Expert",
    "ImageService",
    "ImageListe",
    "ImageDate",
    "Adaugare",
    "Warning",
    "Error",
    "Confirmation",
    "Information",
    "StopModi",
    "Anulat",
    "SCLogo",
    "Hand",
    "NewTask",
    "NoFilter",
    "NewMess",
    "Sold",
    "Contract",
    "Sold1",
    "BlueInfo1",
    "Contract1",
    "Guys1",
    "Radio",
    "Check",
    "Stoc",
    "Stoc1",
    "Mail4",
    "Mail3",
    "Mail",
    "Mail1",
    "FilesBlue",
    "FilesBlue1",
    "nFirst",
    "nPrev",
    "nNext",
    "nLast",
    "FirstPag",
    "LastPag",
    "PrevPag",
    "NextPag",
    "Selector",
    "OK",
    "Exit",
    "Jurnal",
    "IconFace",
    "BigExit",
    "PrnSetup",
    "Split",
    "BlueAdd",
    "BlueDetalii",
    "Subunit",
    "DocIn",
    "FileIn",
    "Certif",
    "DocStar",
    "FileOut",
    "Blitz",
    "Atentie",
    "Buget",
    "Constante",
    "Dosare",
    "Dosare1",
    "Dosare2",
    "Dosare3",
    "Operat",
    "Calendar1",
    "Calendar2",
    "CalendarBack1",
    "CalendarBack2",
    "CasaIn1",
    "CalendarBlocat1",
    "CalendarBlocat2",
    "CalendarNext1",
    "CalendarNext2",
    "Checklist1",
    "Checklist2",
    "Cutie1",
    "Cutie2",
    "DocHelp1",
    "Checklist3",
    "Checklist4",
    "Cutii1",
    "Cutii2",
    "DocHelp2",
    "Lacat1",
    "Lacat3",
    "Lacat5",
    "List1",
    "Lacat2",
    "Lacat4",
    "List2",
    "Zar1",
    "Color1",
    "Refresh1",
    "DocMin1",
    "DocOut1",
    "DocX1",
    "Plic1",
    "Puncte1",
    "DocMin2",
    "DocOut2",
    "DocX2",
    "Plic2",
    "Puncte2",
    "Folder1",
    "Folder3",
    "Folder5",
    "Pivot1",
    "Pivot2",
    "Folder2",
    "Folder4",
    "Folder6",
    "BlueEkiv",
    "Pivot4",
    "Zar2",
    "Refresh2",
    "Lacat6",
    "BtnFace3",
    "BtnFace4",
    "BtnFace5",
    "BtnFace6",
    "BtnFace7",
    "BtnFace8",
    "BtnFace9",
    "BtnFace10",
    "BtnFace11",
    "BtnFace12",
    "BtnFace13",
    "BtnFace14",
    "BtnFace15",
    "BtnFace16",
    "BtnFace17",
    "InfoBig",
    "CodBareBig",
    "CantarBig",
    "BtnFace18",
    "TitleFace",
    "TitleFaceOld",
    "BtnFace19",
    "GridSortDown",
    "GridSortUp",
    "GridSortUpDown",
    "BtnFace20",
    "BtnFace21",
    "BtnFace22",
    "BtnFace23",
    "PlusAlbastru",
    "Echiv",
    "XRosu",
    "Stea",
    "MinusOrange",
    "Discount",
    "Transfer",
    "Sold2",
    "Custodie",
    "Promo",
    "Taxe",
    "InfoStroke",
    "PlusVerde",
    "Factura",
    "InfoAdanc",
    "DaunaAutoturism",
    "DaunaUtilaj",
    "DaunaCamion",
    "Limba",
    "Limba1",
    "Limba2",
    "Nav",
    "Camion",
    "bArhiva",
    "bAsoc",
    "bExpert",
    "bJurnal",
    "bList2D",
    "bMail",
    "bPrint",
    "bToate",
    "bToWord",
    "ColorPicker",
    "bMeniu",
    "bMeniuBlue",
    "bMeniuBlueYellow",
    "bSAFT"
};

// The program's own artwork is drawn here: simple, fixed pictures of the sizes and cell layouts the controls
// expect (glyph strips of three cells, icon strips of 32-pixel icons, faces cut in thirds or ninths).
namespace {
const QColor KeyColor(255, 0, 255); // transparent key of the bitmap glyphs (their pixel (0, 0))

uint32_t NameHash(const String& s)
{
    uint32_t h = 2166136261u;
    for (QChar c : s.toUpper()) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

enum class Shape { Check, Cross, Left, Right, Up, Down, First, Last, Plus, Minus, Disc, Square, Diamond };

Shape ShapeOf(const String& n0)
{
    const String n = n0.toUpper();
    auto any = [&](std::initializer_list<const char*> l) {
        for (const char* s : l)
            if (n == s)
                return true;
        return false;
    };
    if (any({"OK", "PERMIS", "CHECK", "BUGET"})) return Shape::Check;
    if (any({"CANCEL", "CANCEL1", "NU", "NU1", "EXIT", "EXITMIC", "EXITMIC1", "XROSU", "INTERZIS", "BLUECLOSE", "BLUECLOSE1", "BIGEXIT", "MAINEXITIMG", "ANULAT"})) return Shape::Cross;
    if (any({"PRECEDENT", "SAGLEFT", "NPREV", "PREVPAG"})) return Shape::Left;
    if (any({"URMATOR", "SAGRIGHT", "NNEXT", "NEXTPAG"})) return Shape::Right;
    if (any({"SAGUP", "GRIDSORTUP", "CRESCATOR"})) return Shape::Up;
    if (any({"SAGDOWN", "GRIDSORTDOWN", "DESCRESCATOR"})) return Shape::Down;
    if (any({"NFIRST", "FIRSTPAG"})) return Shape::First;
    if (any({"NLAST", "LASTPAG"})) return Shape::Last;
    if (any({"PLUS", "ADD", "PLUSADD", "ADDMIC", "ADDMIC1", "BLUEADD", "PLUSVERDE", "PLUSALBASTRU", "ADAUGARE"})) return Shape::Plus;
    if (any({"DELETE", "MINUSDEL", "DELETEMIC", "DELETEMIC1", "MINUSORANGE"})) return Shape::Minus;
    switch (NameHash(n) % 3) {
    case 0: return Shape::Disc;
    case 1: return Shape::Square;
    default: return Shape::Diamond;
    }
}

QColor HueOf(const String& n) { return QColor::fromHsv(int(NameHash(n) % 360), 170, 190); }

// One symbol in the square cell (x, y, s).
void DrawSymbol(QPainter& p, Shape sh, int x, int y, int s, const QColor& c)
{
    const int m = std::max(1, s / 6);
    const QRect r(x + m, y + m, s - 2 * m, s - 2 * m);
    QPen pen(c.darker(150));
    pen.setWidth(std::max(1, s / 8));
    p.setPen(pen);
    p.setBrush(c);
    const int cx = x + s / 2, cy = y + s / 2, h = s / 2 - m;
    auto tri = [&](QPoint a, QPoint b, QPoint d) { const QPoint pts[3] = {a, b, d}; p.drawPolygon(pts, 3); };
    switch (sh) {
    case Shape::Check:
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygon({QPoint(r.left(), cy), QPoint(cx - h / 3, r.bottom() - m), QPoint(r.right(), r.top() + m)}));
        break;
    case Shape::Cross:
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
        break;
    case Shape::Left: tri(QPoint(r.left(), cy), QPoint(r.right(), r.top()), QPoint(r.right(), r.bottom())); break;
    case Shape::Right: tri(QPoint(r.right(), cy), QPoint(r.left(), r.top()), QPoint(r.left(), r.bottom())); break;
    case Shape::Up: tri(QPoint(cx, r.top()), QPoint(r.left(), r.bottom()), QPoint(r.right(), r.bottom())); break;
    case Shape::Down: tri(QPoint(cx, r.bottom()), QPoint(r.left(), r.top()), QPoint(r.right(), r.top())); break;
    case Shape::First:
        tri(QPoint(r.left() + m, cy), QPoint(r.right(), r.top()), QPoint(r.right(), r.bottom()));
        p.fillRect(QRect(r.left(), r.top(), m, r.height()), c.darker(150));
        break;
    case Shape::Last:
        tri(QPoint(r.right() - m, cy), QPoint(r.left(), r.top()), QPoint(r.left(), r.bottom()));
        p.fillRect(QRect(r.right() - m + 1, r.top(), m, r.height()), c.darker(150));
        break;
    case Shape::Plus:
        p.fillRect(QRect(r.left(), cy - m, r.width(), 2 * m), c);
        p.fillRect(QRect(cx - m, r.top(), 2 * m, r.height()), c);
        break;
    case Shape::Minus: p.fillRect(QRect(r.left(), cy - m, r.width(), 2 * m), c); break;
    case Shape::Disc: p.drawEllipse(r); break;
    case Shape::Square: p.drawRect(r.adjusted(0, 0, -1, -1)); break;
    case Shape::Diamond: tri(QPoint(cx, r.top()), QPoint(r.left(), cy), QPoint(cx, r.bottom())); tri(QPoint(cx, r.top()), QPoint(r.right(), cy), QPoint(cx, r.bottom())); break;
    }
}

QColor Grey(const QColor& c) { const int g = qGray(c.rgb()); return QColor(g, g, g); }

// Three cells: normal, disabled, hot (the glyph strips of buttons).
std::unique_ptr<TGraphic> GlyphStrip(const String& name, int cell, bool alpha)
{
    auto b = alpha ? std::unique_ptr<TBitmap>(new TPngImage()) : std::make_unique<TBitmap>();
    QImage img(cell * 3, cell, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(alpha ? QColor(0, 0, 0, 0) : KeyColor);
    {
        QPainter p(&img);
        const QColor c = HueOf(name);
        const Shape sh = ShapeOf(name);
        DrawSymbol(p, sh, 0, 0, cell, c);
        DrawSymbol(p, sh, cell, 0, cell, Grey(c));
        DrawSymbol(p, sh, 2 * cell, 0, cell, c.lighter(130));
    }
    b->Image() = img;
    return b;
}

std::unique_ptr<TGraphic> Plain(int w, int h, const QColor& fill)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    b->Image() = img;
    return b;
}

std::unique_ptr<TGraphic> Gradient(int w, int h, const QColor& a, const QColor& c, bool vertical)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double t = vertical ? (h > 1 ? double(y) / (h - 1) : 0) : (w > 1 ? double(x) / (w - 1) : 0);
            img.setPixel(x, y, qRgb(int(a.red() + (c.red() - a.red()) * t), int(a.green() + (c.green() - a.green()) * t),
                                    int(a.blue() + (c.blue() - a.blue()) * t)));
        }
    b->Image() = img;
    return b;
}

// The tab decoration laid over the tab faces: transparent but for a separator along its bottom edge.
std::unique_ptr<TGraphic> TabDecoration(int w, int h)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = std::max(0, h - 2); y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(0x80, 0x80, 0x80));
    b->Image() = img;
    return b;
}

// Badge pictures of the touch buttons: a disc per cell (the second cell greyed), on the key colour.
std::unique_ptr<TGraphic> Badge(int cells, int w, int h, const QColor& c)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(w * cells, h, QImage::Format_RGB32);
    img.fill(KeyColor);
    QPainter p(&img);
    for (int i = 0; i < cells; ++i) {
        const QColor k = i == 0 ? c : Grey(c);
        p.setPen(k.darker(140));
        p.setBrush(k);
        p.drawEllipse(QRect(i * w + 2, 2, w - 5, h - 5));
    }
    p.end();
    b->Image() = img;
    return b;
}

// Button faces in thirds (normal, hot, pressed): rounded tiles with black outside corners (the nine-slice key).
std::unique_ptr<TGraphic> FaceThirds(int n, int cell)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(cell * 3, cell, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    const QColor base = QColor::fromHsv((n * 37) % 360, n % 4 == 0 ? 0 : 60, 200);
    const QColor looks[3] = {base, base.lighter(120), base.darker(125)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(looks[i].darker(160));
        p.setBrush(looks[i]);
        p.drawRoundedRect(QRect(i * cell, 0, cell - 1, cell - 1), cell / 4.0, cell / 4.0);
    }
    p.end();
    b->Image() = img;
    return b;
}

// The nice button face: nine slices (left cap, middle, right cap for normal, hot and down).
std::unique_ptr<TGraphic> NineSliceFace(int slice, int h)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(slice * 9, h, QImage::Format_RGB32);
    img.fill(KeyColor);
    QPainter p(&img);
    const QColor looks[3] = {QColor(214, 214, 214), QColor(236, 226, 200), QColor(170, 170, 170)};
    for (int look = 0; look < 3; ++look) {
        const int x0 = look * 3 * slice;
        p.setPen(looks[look].darker(150));
        p.setBrush(looks[look]);
        p.drawRoundedRect(QRect(x0, 0, 2 * slice - 1, h - 1), slice / 2.0, slice / 2.0);
        p.fillRect(QRect(x0 + slice, 1, slice, h - 2), looks[look]);
        p.fillRect(QRect(x0 + slice, 0, slice, 1), looks[look].darker(150));
        p.fillRect(QRect(x0 + slice, h - 1, slice, 1), looks[look].darker(150));
        p.drawRoundedRect(QRect(x0 + slice, 0, 2 * slice - 1, h - 1), slice / 2.0, slice / 2.0);
        p.fillRect(QRect(x0 + slice, 1, slice, h - 2), looks[look]);
        p.fillRect(QRect(x0 + slice, 0, slice, 1), looks[look].darker(150));
        p.fillRect(QRect(x0 + slice, h - 1, slice, 1), looks[look].darker(150));
    }
    p.end();
    b->Image() = img;
    return b;
}

// Eight icon strips of 51 icons of 32 x 32, one colour variant each.
std::unique_ptr<TGraphic> IconStrip(const QColor& c)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(51 * 32, 32, QImage::Format_RGB32);
    img.fill(KeyColor);
    QPainter p(&img);
    static const Shape shapes[] = {Shape::Disc, Shape::Square, Shape::Diamond, Shape::Check, Shape::Cross,
                                   Shape::Plus, Shape::Minus, Shape::Left, Shape::Right, Shape::Up, Shape::Down};
    for (int i = 0; i < 51; ++i)
        DrawSymbol(p, shapes[i % 11], i * 32, 0, 32, c);
    p.end();
    b->Image() = img;
    return b;
}

std::unique_ptr<TGraphic> Logo(int w, int h, bool light)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(light ? QColor(0xED, 0xED, 0xED) : QColor(0x1E, 0x1E, 0x1E));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0x8A, 0x1E));
    p.drawEllipse(QRect(1, 1, h - 3, h - 3));
    p.setBrush(light ? QColor(0x40, 0x40, 0x40) : QColor(0xD0, 0xD0, 0xD0));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRect(h + 2 + i * (w - h - 4) / 4, h / 3, (w - h - 4) / 4 - 3, h / 3));
    p.end();
    b->Image() = img;
    return b;
}

std::unique_ptr<TGraphic> DialogPicture(const String& name)
{
    auto b = std::make_unique<TBitmap>();
    QImage img(86, 53, QImage::Format_RGB32);
    img.fill(QColor(0xF4, 0xF0, 0xE8));
    QPainter p(&img);
    const QColor c = name == "Error" ? QColor(200, 40, 40) : name == "Warning" || name == "Atentie" ? QColor(230, 160, 20)
                     : name == "Confirmation" ? QColor(40, 120, 200) : QColor(40, 160, 80);
    DrawSymbol(p, name == "Error" ? Shape::Cross : name == "Confirmation" ? Shape::Check : Shape::Disc, 24, 8, 38, c);
    p.end();
    b->Image() = img;
    return b;
}

// The picture of a component name of either source.
std::unique_ptr<TGraphic> MakePicture(const String& n, bool graf)
{
    static const std::map<String, QColor> strips = {
        {"DarkBlueIcons", QColor(20, 40, 140)}, {"BlueIcons", QColor(30, 120, 230)}, {"TurquazIcons", QColor(30, 190, 180)},
        {"RedIcons", QColor(210, 40, 40)}, {"OrangeIcons", QColor(240, 140, 20)}, {"YellowIcons", QColor(220, 200, 20)},
        {"GreenIcons", QColor(40, 160, 60)}, {"DisableIcons", QColor(150, 150, 150)}};
    static const std::map<String, std::tuple<int, int, int, QColor>> badges = {
        {"TouchGreen", {2, 40, 40, QColor(60, 180, 70)}}, {"TouchOrange", {2, 40, 40, QColor(240, 140, 20)}},
        {"TouchPerl", {1, 48, 48, QColor(230, 230, 240)}}, {"TouchPerlMic", {1, 36, 36, QColor(230, 230, 240)}},
        {"TouchPerlW", {1, 64, 40, QColor(230, 230, 240)}}, {"TouchPerlH", {1, 40, 64, QColor(230, 230, 240)}},
        {"TouchBLUE", {2, 40, 40, QColor(40, 110, 220)}}, {"TouchPink", {2, 40, 40, QColor(230, 120, 170)}},
        {"TOUCHRED", {2, 40, 40, QColor(210, 40, 40)}}};
    if (n == "EmptyBitmap" || n == "ForSigla")
        return nullptr;
    if (auto s = strips.find(n); s != strips.end())
        return IconStrip(s->second);
    if (auto s = badges.find(n); s != badges.end())
        return Badge(std::get<0>(s->second), std::get<1>(s->second), std::get<2>(s->second), std::get<3>(s->second));
    if (n.startsWith("BtnFace"))
        return FaceThirds(n.mid(7).toInt(), 30);
    if (n == "ButtonFace" || n == "ButtonFace120")
        return NineSliceFace(10, 26);
    if (n == "Warning" || n == "Error" || n == "Confirmation" || n == "Information" || n == "Atentie")
        return DialogPicture(n);
    if (n == "SiglaQuelvarImgX" || n == "SiglaQuelvarImgLX")
        return Logo(110, 22, n == "SiglaQuelvarImgLX");
    if (n.startsWith("SiglaBlack") || n.startsWith("SiglaWhite")) {
        const int w = n.endsWith('L') ? 282 : n.endsWith('M') ? 220 : 232;
        return Logo(w, 41, n.startsWith("SiglaWhite"));
    }
    if (n == "LookupFace" || n == "LookupFaceLight")
        return Gradient(120, 60, QColor(0xF0, 0xF0, 0xF0), QColor(0xB0, 0xB0, 0xB0), true);
    if (n.startsWith("TabCtrlFace"))
        return Gradient(140, 24, QColor(0xFF, 0xFF, 0xFF), QColor(0x90, 0x90, 0x90), false);
    if (n.startsWith("MenuTabCtrlFace"))
        return Gradient(234, 46, QColor(0xE8, 0xE8, 0xE8), QColor(0x80, 0x80, 0x80), true);
    if (n == "Tab" || n == "TabDoc")
        return TabDecoration(234, 34);
    if (n.startsWith("Dauna"))
        return Plain(305, 200, QColor(0xF8, 0xF8, 0xF8));
    if (n == "Nav")
        return GlyphStrip(n, 90, true);
    if (n.startsWith("Image") || n.startsWith("XImage"))
        return Gradient(20, 20, QColor(0x70, 0x70, 0x70), QColor(0xC0, 0xC0, 0xC0), true);
    if (n == "Permis")
        return GlyphStrip(n, 7, false);
    if (n == "HatchB" || n == "Mijloc" || n == "Hartie" || n == "SpeedFace" || n == "IconFace" || n.contains("SliceE") ||
        n.contains("SliceD") || n == "TitleFace" || n == "TitleFaceOld")
        return Gradient(60, 24, QColor(0xD8, 0xD8, 0xD8), QColor(0xA0, 0xA0, 0xA0), true);
    return graf ? GlyphStrip(n, 32, true) : GlyphStrip(n, 20, false);
}
}

TPicture* TQlvPictureHolder::Picture(const String& Name) const
{
    auto it = FPictures.find(Name);
    return it == FPictures.end() ? nullptr : it->second.get();
}

TBitmap* TQlvPictureHolder::Bitmap(const String& Name) const
{
    TPicture* p = Picture(Name);
    return p ? dynamic_cast<TBitmap*>(p->Graphic()) : nullptr;
}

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

void TQlvImageSource1::EditDblClick(const String& PictureName)
{
    String kind = "mkCustom";
    for (int i = 0; i < QlvButtonKindCount; ++i)
        if (PictureName.compare(QString::fromLatin1(cstBtnKindTableNew[i]), Qt::CaseInsensitive) == 0) {
            kind = QString::fromLatin1(DenKind[i]);
            break;
        }
    Clipboard()->SetAsText(kind);
}

namespace {
// Every picture of the source, in component order, against every entry of the name table, in index order.
template <typename Slot, size_t N>
void LoadByNames(TQlvPictureHolder* src, std::array<Slot*, N>& list, const char* const* table, bool graphic)
{
    for (const String& name : src->Names())
        for (size_t i = 0; i < N; ++i)
            if (name.compare(QString::fromLatin1(table[i]), Qt::CaseInsensitive) == 0) {
                TPicture* p = src->Picture(name);
                if (!p || !p->Graphic())
                    continue;
                if constexpr (std::is_same_v<Slot, TGraphic>)
                    list[i] = p->Graphic();
                else
                    list[i] = graphic ? nullptr : p->Bitmap();
            }
}
}

void TQlvBtnImageProvider::Load() { LoadByNames(Parent, BtnImageList, cstBtnKindTable, false); }
void TQlvGlifeImageProvider::Load() { LoadByNames(Parent, GlifeImageList, cstGlifeKindTable, false); }
void TQlvDlgImageProvider::Load() { LoadByNames(Parent, DlgImageList, cstDlgKindTable, false); }
void TQlvFacesImageProvider::Load()
{
    LoadByNames(Parent, FacesImageList, cstFacesKindTable, false);
    TQlvImageSource1* g = static_cast<TQlvImageSource*>(Parent)->GetGrafSource();
    FacesImageList[faceTabCtrl] = FacesImageList[faceMenuTabCtrl] = g->Bitmap("MenuTabCtrlFace120");
    FacesImageList[faceMenuTabCtrlL] = g->Bitmap("MenuTabCtrlFace120L");
    FacesImageList[faceButton] = g->Bitmap("ButtonFace");
}
void TQlvBtnGrafProvider::Load()
{
    TQlvImageSource1* g = static_cast<TQlvImageSource*>(Parent)->GetGrafSource();
    LoadByNames(g, BtnImageListNew, cstBtnKindTableNew, true);
    if (TPicture* p = g->Picture("Ceas"))
        BtnImageListNew[mkClock] = p->Graphic();
}
TQlvAnimatedImageProvider::~TQlvAnimatedImageProvider() = default;
void TQlvAnimatedImageProvider::Load()
{
    auto* src = static_cast<TQlvImageSource*>(Parent);
    for (int i = 0; i < 2; ++i)
        if (TImageList* l = src->ImageList(QString::fromLatin1(cstAnimatedKindTable[i]))) {
            l->SetShareImages(true);
            AnimatedImageList[i] = l;
        }
}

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
    for (int i = 0; i < 4; ++i) {
        auto h = GlyphStrip("LeftHand" + String::number(i), 32, true);
        hand->AddImage(h.get());
        auto b = Badge(1, 16, 16, QColor::fromHsv(i * 90, 160, 220));
        bul->AddMasked(static_cast<TBitmap*>(b.get()), RGB(255, 0, 255));
    }
    FImageLists["LeftHandImglist"] = std::move(hand);
    FImageLists["BulineImgList"] = std::move(bul);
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
    if (bIsAlreadyLoaded)
        return;
    bIsAlreadyLoaded = true;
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

TQlvImageSource1* TQlvImageSource::GetGrafSource()
{
    if (!fGrafSource)
        fGrafSource = std::make_unique<TQlvImageSource1>(nullptr);
    return fGrafSource.get();
}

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
    TBitmap loaded;
    loaded.LoadFromFile(FileIni); // raises on a picture it cannot read
    // loaded in place, so that controls holding the working picture see the new one
    TBitmap* work = Picture(own)->Bitmap();
    work->Assign(loaded);
    FFacesImgProvider->FacesImageList[btnKind] = work;
}

void RepColor(TBitmap* Bitmap, TColor OldColor, TColor NewColor)
{
    if (!Bitmap || Bitmap->Empty())
        return;
    for (int y = 0; y < Bitmap->Height(); ++y)
        for (int x = 0; x < Bitmap->Width(); ++x)
            if (Bitmap->Canvas()->Pixels(x, y) == OldColor)
                Bitmap->Canvas()->SetPixel(x, y, NewColor);
}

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

void TQlvImageSource::ColorAdjustment()
{
    TBitmap* lookup = Bitmap("LookupFace");
    TBitmap* esc = Bitmap("EscapeImg");
    TBitmap* tab = Bitmap("TabCtrlFace");
    double cr = 0xD6, cg = 0xD6, cb = 0xD6;
    auto make = [&]() { return RGB(int(cr), int(cg), int(cb)); };
    if (lookup && esc && !esc->Empty())
        RepColor(lookup, esc->Canvas()->Pixels(2, 2), make());
    if (!tab || tab->Empty())
        return;
    const int sr = 255, sg = 255, sb = 255; // white
    const int mr = 0, mg = 0x80, mb = 0;    // green
    const int er = std::clamp(2 * mr - sr, 0, 255), eg = std::clamp(2 * mg - sg, 0, 255), eb = std::clamp(2 * mb - sb, 0, 255);
    double dr = (mr - sr) / 4.0, dg = (mg - sg) / 4.0, db = (mb - sb) / 4.0;
    cr = sr; cg = sg; cb = sb;
    auto step = [&]() { cr += dr; cg += dg; cb += db; };
    auto rep = [&](int x, int y) { RepColor(tab, tab->Canvas()->Pixels(x, y), make()); };
    for (int x = 1; x <= 3; ++x) {
        step();
        rep(x, 15);
    }
    dr = (er - mr) / 10.0; dg = (eg - mg) / 10.0; db = (eb - mb) / 10.0;
    cr = mr; cg = mg; cb = mb;
    step();
    rep(67, 15);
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
    DesignObj[mDate]->ReadDesignValues(mDate, "DesignNew.ini");
    DesignObj[mListe]->ReadDesignValues(mListe, "DesignNew.ini");
    ReadFormsPalette();
    const String fundal = ProgramFolder() + "Fundal/";
    if (DesignObj[mDate]->sBMP != "?")
        ChangeFaceBmp(faceMain, fundal + DesignObj[mDate]->sBMP);
    if (DesignObj[mListe]->sBMP != "?")
        ChangeFaceBmp(faceListe, fundal + DesignObj[mListe]->sBMP);
}

void TQlvImageSource::DesignExecute(TCustomForm* Sender, TQlvFacesKindType btnKind, TOpenDialog* PozeOpen, String& sBMP)
{
    // one spelling for the chooser and the log-on loading: paths are case-sensitive here
    const String folder = ProgramFolder() + "Fundal";
    PozeOpen->SetInitialDir(folder);
    if (!DirectoryExists(folder)) {
        sBMP = "?";
        if (!ForceDirectories(folder)) {
            String shown = folder;
            MessageDlg(QString("Nu pot crea directorul # %1").arg(shown.replace("\\", "\\\\")), mtError, {mbCancel}, 0);
            return;
        }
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
        if (upper.contains("DEFAULT.BMP"))
            name = "?";
        ChangeFaceBmp(btnKind, name);
        if (Sender) {
            PostMessage(Sender->Handle(), WM_ERASEBKGND, 0, 0);
            Sender->Invalidate();
        }
        if (name != "?") {
            const String dir = ExcludeTrailingPathDelimiter(ExtractFilePath(name));
            if (dir != folder) {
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

TQlvImageSource* GetImageSource()
{
    InitQlvImageSource();
    return ImageSource;
}
