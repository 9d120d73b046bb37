/*
 * Turns colour values into names and back, computes lighter and darker shades, and runs the
 * standard colour dialog with a remembered list of custom colours. Both directions of the name
 * lookup scan one table from the top and stop at the first hit, so the order of its rows decides
 * which name a shared value gets. The shading functions resolve system colours to plain RGB before
 * calculating. The two short palettes at the end of the tables are plain data read by index.
 */
#include "framework/controls/QlvColorsShared.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"

#include <algorithm>

bool SkipColors = true;

// The first eleven rows must stay in the order of the idx enum, because they are read by position.
// Values are in blue-green-red order: 0x0000FF is clWebRed and 0xFF0000 is clWebBlue. Several
// values occur more than once, and the earlier row wins when looking up by value: 0xFFFF00 stands
// for both clWebCyan and clWebAqua, and clWebCyan is listed first. A new row needs MColorsCount
// raised with it.
TIdentMapEntry MColors[MColorsCount] = {
    {0x3686FE, "clMenuTracking"},
    {0x1ECDF9, "clTitleBarEnd"},
    {0x9C9C9D, "cl1"},
    {0xA9A9A9, "cl2"},
    {0xB6B6B6, "clPaper"},
    {0xCFCFCF, "cl3"},
    {0xDFDFDF, "clGrid"},
    {0xEFEFEF, "clEdit"},
    {0xA7792E, "clOther"},
    {0x8A4507, "clActiveTitleBar"},
    {0x9A9A9A, "clInactiveTitleBar"},
    {int32_t(0xFF000000u), "clSystemColor"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {0xFAFAFF, "clWebSnow"},
    {0xF0FAFF, "clWebFloralWhite"},
    {0xF5F0FF, "clWebLavenderBlush"},
    {0xE6F5FD, "clWebOldLace"},
    {0xF0FFFF, "clWebIvory"},
    {0xDCF8FF, "clWebCornSilk"},
    {0xDCF5F5, "clWebBeige"},
    {0xD7EBFA, "clWebAntiqueWhite"},
    {0xB3DEF5, "clWebWheat"},
    {0xFFF8F0, "clWebAliceBlue"},
    {0xFFF8F8, "clWebGhostWhite"},
    {0xFAE6E6, "clWebLavender"},
    {0xEEF5FF, "clWebSeashell"},
    {0xE0FFFF, "clWebLightYellow"},
    {0xD5EFFF, "clWebPapayaWhip"},
    {0xADDEFF, "clWebNavajoWhite"},
    {0xB5E4FF, "clWebMoccasin"},
    {0x87B8DE, "clWebBurlywood"},
    {0xFFFFF0, "clWebAzure"},
    {0xFAFFF5, "clWebMintcream"},
    {0xF0FFF0, "clWebHoneydew"},
    {0xE6F0FA, "clWebLinen"},
    {0xCDFAFF, "clWebLemonChiffon"},
    {0xCDEBFF, "clWebBlanchedAlmond"},
    {0xC4E4FF, "clWebBisque"},
    {0xB9DAFF, "clWebPeachPuff"},
    {0x8CB4D2, "clWebTan"},
    {0x00FFFF, "clWebYellow"},
    {0x008CFF, "clWebDarkOrange"},
    {0x0000FF, "clWebRed"},
    {0x00008B, "clWebDarkRed"},
    {0x000080, "clWebMaroon"},
    {0x5C5CCD, "clWebIndianRed"},
    {0x7280FA, "clWebSalmon"},
    {0x507FFF, "clWebCoral"},
    {0x00D7FF, "clWebGold"},
    {0x4763FF, "clWebTomato"},
    {0x3C14DC, "clWebCrimson"},
    {0x2A2AA5, "clWebBrown"},
    {0x1E69D2, "clWebChocolate"},
    {0x60A4F4, "clWebSandyBrown"},
    {0x7AA0FF, "clWebLightSalmon"},
    {0x8080F0, "clWebLightCoral"},
    {0x00A5FF, "clWebOrange"},
    {0x0045FF, "clWebOrangeRed"},
    {0x2222B2, "clWebFirebrick"},
    {0x13458B, "clWebSaddleBrown"},
    {0x2D52A0, "clWebSienna"},
    {0x3F85CD, "clWebPeru"},
    {0x7A96E9, "clWebDarkSalmon"},
    {0x8F8FBC, "clWebRosyBrown"},
    {0xAAE8EE, "clWebPaleGoldenrod"},
    {0xD2FAFA, "clWebLightGoldenrodYellow"},
    {0x008080, "clWebOlive"},
    {0x228B22, "clWebForestGreen"},
    {0x2FFFAD, "clWebGreenYellow"},
    {0x00FF7F, "clWebChartreuse"},
    {0x90EE90, "clWebLightGreen"},
    {0xD4FF7F, "clWebAquamarine"},
    {0x578B2E, "clWebSeaGreen"},
    {0x20A5DA, "clWebGoldenRod"},
    {0x8CE6F0, "clWebKhaki"},
    {0x238E6B, "clWebOliveDrab"},
    {0x008000, "clWebGreen"},
    {0x32CD9A, "clWebYellowGreen"},
    {0x00FC7C, "clWebLawnGreen"},
    {0x98FB98, "clWebPaleGreen"},
    {0xAACD66, "clWebMediumAquamarine"},
    {0x71B33C, "clWebMediumSeaGreen"},
    {0x0B86B8, "clWebDarkGoldenRod"},
    {0x6BB7BD, "clWebDarkKhaki"},
    {0x2F6B55, "clWebDarkOliveGreen"},
    {0x006400, "clWebDarkgreen"},
    {0x32CD32, "clWebLimeGreen"},
    {0x00FF00, "clWebLime"},
    {0x7FFF00, "clWebSpringGreen"},
    {0x9AFA00, "clWebMediumSpringGreen"},
    {0x8FBC8F, "clWebDarkSeaGreen"},
    {0xAAB220, "clWebLightSeaGreen"},
    {0xEEEEAF, "clWebPaleTurquoise"},
    {0xFFFFE0, "clWebLightCyan"},
    {0xE6D8AD, "clWebLightBlue"},
    {0xFACE87, "clWebLightSkyBlue"},
    {0xED9564, "clWebCornFlowerBlue"},
    {0x8B0000, "clWebDarkBlue"},
    {0x82004B, "clWebIndigo"},
    {0xCCD148, "clWebMediumTurquoise"},
    {0xD0E040, "clWebTurquoise"},
    {0xFFFF00, "clWebCyan"},
    {0xFFFF00, "clWebAqua"},
    {0xE6E0B0, "clWebPowderBlue"},
    {0xEBCE87, "clWebSkyBlue"},
    {0xE16941, "clWebRoyalBlue"},
    {0xCD0000, "clWebMediumBlue"},
    {0x701919, "clWebMidnightBlue"},
    {0xD1CE00, "clWebDarkTurquoise"},
    {0xA09E5F, "clWebCadetBlue"},
    {0x8B8B00, "clWebDarkCyan"},
    {0x808000, "clWebTeal"},
    {0xFFBF00, "clWebDeepskyBlue"},
    {0xFF901E, "clWebDodgerBlue"},
    {0xFF0000, "clWebBlue"},
    {0x800000, "clWebNavy"},
    {0xD30094, "clWebDarkViolet"},
    {0xCC3299, "clWebDarkOrchid"},
    {0xFF00FF, "clWebMagenta"},
    {0xFF00FF, "clWebFuchsia"},
    {0x8B008B, "clWebDarkMagenta"},
    {0x8515C7, "clWebMediumVioletRed"},
    {0x9370DB, "clWebPaleVioletRed"},
    {0xE22B8A, "clWebBlueViolet"},
    {0xD355BA, "clWebMediumOrchid"},
    {0xDB7093, "clWebMediumPurple"},
    {0x800080, "clWebPurple"},
    {0x9314FF, "clWebDeepPink"},
    {0xC1B6FF, "clWebLightPink"},
    {0xEE82EE, "clWebViolet"},
    {0xD670DA, "clWebOrchid"},
    {0xDDA0DD, "clWebPlum"},
    {0xD8BFD8, "clWebThistle"},
    {0xB469FF, "clWebHotPink"},
    {0xCBC0FF, "clWebPink"},
    {0xDEC4B0, "clWebLightSteelBlue"},
    {0xEE687B, "clWebMediumSlateBlue"},
    {0x998877, "clWebLightSlateGray"},
    {0xFFFFFF, "clWebWhite"},
    {0xD3D3D3, "clWebLightgrey"},
    {0x808080, "clWebGray"},
    {0xB48246, "clWebSteelBlue"},
    {0xCBAE7E, "clIntrari"},
    {0xB69C71, "clIntrariT"},
    {0xC1C1A8, "clIesiri"},
    {0xADAD97, "clIesiriT"},
    {0xC1B09B, "clInterne"},
    {0xAD9E8B, "clInterneT"},
    {0xACBDB1, "clTrezor"},
    {0x96AB9C, "clTrezorT"},
    {0xB7B7B7, "clImplicit"},
    {0xA4A4A4, "clImplicitT"},
};

// The MultiColor hook installed by InstallQlvCtrl32GlobalHooks wraps its index with a literal 8,
// so changing the length here means changing it there. With that wrap index 9 takes entry 1 and
// index -1 takes entry 7.
const TColor CuloriMulti[8] = {0xD39981, 0xB89754, 0xAF9F70, 0xA4777B, 0x8176BC, 0x87AF72, 0x9DC1C7, 0xAEC477};

// Holds 49 entries, so CuloriCmdLen, which is 48, is the last valid index and not the count.
const TColor CuloriCmd[49] = {
    0xC2FAFE, 0xA3DFFF, 0xA5BFFC, 0xDDD9F3, 0xF6F0FD, 0xF7ECED, 0xEAD2DF, 0xF1DAC7, 0xE0E5D6, 0xFBEDD7,
    0xFEF8E9, 0xE8EFD5, 0xBBDFA2, 0xBFF1E6, 0xF2FAF9, 0xC1D8E2, 0xA4F5FD, 0x83C9FE, 0xE3E5A9, 0xC7C2E9,
    0xEEE4FB, 0xEFDDDE, 0xDAB8C9, 0xE5C3AB, 0xCBD2BD, 0xF6DFBF, 0xFDF1D9, 0xD7E2BC, 0x9DC982, 0xA1E5D4,
    0xE7F5F3, 0xA3C0CE, 0x8CF1FC, 0x69B8FE, 0xD9DC92, 0xB5B0E1, 0xE8DAF9, 0xE9D1D2, 0xCDA4B8, 0xDCB195,
    0xBBC3A9, 0xF2D4AC, 0xFCECCC, 0xC9D8A8, 0x85B868, 0x89DCC6, 0xDEF1EF, 0x8BADBE, 0x6C8BED};

// Raises each channel by a share of its distance from -255, so a larger StepsToFront gives a
// smaller change. The result is a fixed RGB value: a system colour passed in no longer follows the
// desktop's settings afterwards.
TColor GetLighter(TColor Color, int StepsToFront)
{
    const TColor c = ColorToRGB(Color);
    // White cannot get lighter, and returning here also hands back the resolved value instead of
    // the symbolic one.
    if (c == 0xFFFFFF)
        return c;
    if (StepsToFront == 0)
        return Color; // an arithmetic failure gives the colour back
    auto l = [StepsToFront](int v) {
        // With 10 steps a channel of 100 becomes 100 + 355 / 10 = 135.5, cut to 135, and a channel
        // of 0 becomes 25, so even black gets lighter. The clamp keeps bright channels from
        // running past 255.
        const double r = v + (v + 255.0) / StepsToFront;
        return int(std::clamp(r, 0.0, 255.0));
    };
    return RGB(l(GetRValue(c)), l(GetGValue(c)), l(GetBValue(c)));
}

// Takes a proportional share off each channel, so zero channels stay at zero and one step gives
// black. It does not undo GetLighter: with 10 steps 100 goes up to 135, but 135 comes down to 121.
TColor GetDarker(TColor Color, int StepsToBlack)
{
    const TColor c = ColorToRGB(Color);
    if (c == 0)
        return c;
    // Guards the division below; the colour goes back unresolved, as it was passed in.
    if (StepsToBlack == 0)
        return Color;
    auto d = [StepsToBlack](int v) {
        // With 10 steps a channel of 100 becomes 90. A negative step count would brighten instead,
        // which is where the upper clamp matters.
        const double r = v - double(v) / StepsToBlack;
        return int(std::clamp(r, 0.0, 255.0));
    };
    return RGB(d(GetRValue(c)), d(GetGValue(c)), d(GetBValue(c)));
}

// Recolours the panels that hold the control, not the control itself. At most two levels change,
// and the walk ends at the first ancestor that is not a panel or has no parent to copy from.
void SetParentColor(TControl* Control)
{
    if (!Control)
        return;
    TWinControl* p = Control->Parent();
    if (p && dynamic_cast<TCustomPanel*>(p) && p->Parent()) {
        // The inner panel copies the colour the outer one has at entry, because the outer one is
        // recoloured only afterwards. Swapping the two steps would change the result.
        p->SetColor(p->Parent()->Color());
        TWinControl* gp = p->Parent();
        if (dynamic_cast<TCustomPanel*>(gp) && gp->Parent())
            gp->SetColor(gp->Parent()->Color());
    }
}

TColor ChooseColor(TColor Color)
{
    const String file = ProgramFolder() + "MyColors.dat";
    TColorDialog dlg(nullptr);
    dlg.SetColor(Color);
    // Loading has to come before Execute so that the dialog opens with the remembered colours. On
    // the first run there is no file and the dialog's own list is used.
    if (FileExists(file)) {
        try {
            dlg.CustomColors()->LoadFromFile(file);
        } catch (const std::exception&) {
            // an unreadable list only loses the remembered colours
        }
    }
    TColor result = Color;
    if (dlg.Execute())
        result = dlg.Color();
    // Runs after Cancel as well, so custom colours mixed before cancelling are still remembered.
    if (dlg.CustomColors()->Count() > 0) {
        try {
            dlg.CustomColors()->SaveToFile(file);
        } catch (const std::exception&) {
            // ignored: the custom colours are kept for convenience; the chosen colour is returned all the same
        }
    }
    // Symbolic colours such as clBtnFace are negative as a TColor. They come back as 1, so callers
    // receive a non-negative value; this also applies when a symbolic colour was passed in and the
    // dialog was cancelled.
    return result < 0 ? 1 : result;
}

// MapHigh is the last index to test, not the count. Case is ignored, and Int stays untouched when
// the name is not found, so callers can preset a fallback.
bool IdentToInt(const String& Ident, int32_t& Int, const TIdentMapEntry* Map, int MapHigh)
{
    for (int i = 0; i <= MapHigh; ++i)
        if (Ident.compare(QString::fromLatin1(Map[i].Name), Qt::CaseInsensitive) == 0) {
            Int = Map[i].Value;
            return true;
        }
    return false;
}

// Compares the raw number without resolving system colours: clBtnFace is found under its own name
// and not under that of the RGB value it currently shows. Ident keeps its old content on a miss.
bool IntToIdent(int32_t Int, String& Ident, const TIdentMapEntry* Map, int MapHigh)
{
    for (int i = 0; i <= MapHigh; ++i)
        if (Map[i].Value == Int) {
            Ident = QString::fromLatin1(Map[i].Name);
            return true;
        }
    return false;
}

bool QlvColorToIdent(int32_t Color, String& Ident) { return IntToIdent(Color, Ident, MColors, MColorsCount - 1); }
bool QlvIdentToColor(const String& Ident, int32_t& Color) { return IdentToInt(Ident, Color, MColors, MColorsCount - 1); }

String ColorByValue(TColor Color)
{
    String s;
    if (IntToIdent(Color, s, MColors, MColorsCount - 2))
        return s;
    // The cast to unsigned keeps a minus sign out of the text. The digits are not padded: 0x001234
    // gives "$1234", which ColorByName reads back to the same value.
    return "$" + String::number(uint32_t(Color), 16).toUpper();
}

TColor ColorByName(const String& Name)
{
    // Text after the "$" must be a hexadecimal number that fits 32 bits. A lone "$" or a ninth
    // significant digit raises EConvertError rather than falling back to a colour.
    if (Name.startsWith('$')) {
        bool ok = false;
        const uint32_t v = Copy(Name, 2).toUInt(&ok, 16);
        if (!ok)
            throw EConvertError("'" + Name + "' is not a valid integer value");
        return TColor(v);
    }
    int32_t v = 0;
    if (IdentToInt(Name, v, MColors, MColorsCount - 2))
        return v;
    // An unknown name gives white without an error, so the result cannot be told from a real
    // white. QlvIdentToColor reports the miss instead.
    return 0xFFFFFF;
}
