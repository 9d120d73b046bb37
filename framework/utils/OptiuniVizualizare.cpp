/*
 * Loads and saves one user's display settings through an ini file, and looks after the choice of
 * interface language. Initializare reads the section named user + Tip and keeps Tip in
 * ExtensieModul; Salvare writes back under that kept value, and only once a reading has gone
 * through. The language takes another path: the constructor reads it from Defaults.Ini and the
 * destructor writes it back, flushing and freeing the local lexicon as well. The time window's
 * values are globals, not members, yet they travel with the same section.
 */
#include "framework/utils/OptiuniVizualizare.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/translation/QlvTranslate.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Forms.h"
#include "framework/text/TexteCtrl32.h"

namespace {
// A message of the controls' text module (translatable); the stored text while the module is absent.
String CtrlText(const char* name, const char* fallback)
{
    const String t = MLCtrl32 ? MLCtrl32->TextOf(name) : String();
    return t.isEmpty() ? String(fallback) : t;
}
} // namespace

// Start values until Initializare overwrites them; being globals, they follow whichever section
// was read last, whatever object read it.
bool TimeFrmUse = false;
int TimeFrmAB = 150, TimeFrmW = 300, TimeFrmH = 300, TimeFrmL = 0, TimeFrmT = 0;
TQlvLexicon* Qlv_LocalLexicon = nullptr;
TOptObj* KOptiuni = nullptr;
const char* const OptionsFileName = "QlvOption.ini";

// Without a Screen object the size is taken as 1024 x 768, so Initializare can still work out
// default window positions.
void QlvScreenSize(int& Width, int& Height)
{
    if (Screen) {
        Width = Screen->Width();
        Height = Screen->Height();
    } else {
        Width = 1024;
        Height = 768;
    }
}

// A language other than "RO" counts as foreign, and only then does the Traducere.dat flag matter.
// The lexicon is made when both hold and none exists yet, so a second object does not replace one
// in use. For "en" in the file the language becomes "EN" and the lexicon "LexiconLocal_EN".
TOptObj::TOptObj()
{
    Qlv_Lang = UpperCase(ReadValueWithDefault("Quelvar", "LANG", "RO", "Defaults.Ini"));
    Qlv_AltaLimba = Qlv_Lang != "RO";
    Qlv_TradControls = Qlv_AltaLimba && GetFlagOk("Traducere.dat", false);
    if (Qlv_TradControls && !Qlv_LocalLexicon)
        Qlv_LocalLexicon = new TQlvLexicon(String(), "LexiconLocal_" + Qlv_Lang, true, false);
}

// The language is written before the lexicon is flushed, so a failing flush cannot keep it from
// being stored. With Qlv_AltaLimba off, "RO" is written whatever Qlv_Lang holds by then.
TOptObj::~TOptObj()
{
    if (!Qlv_AltaLimba)
        Qlv_Lang = "RO";
    WriteDefaultValue("Quelvar", "LANG", Qlv_Lang, "Defaults.Ini");
    if (Qlv_LocalLexicon) {
        try {
            Qlv_LocalLexicon->Flush(true);
        } catch (const std::exception&) {
            // The options close at shut-down: a lexicon that cannot be written loses only this session's words.
        }
        delete Qlv_LocalLexicon;
        // The constructor tests this pointer, so it must be null again before a later TOptObj can
        // make a new lexicon.
        Qlv_LocalLexicon = nullptr;
    }
}

namespace {
// Tests the prefix alone: "USRMENUSEP" with any ending counts as a separator.
bool IsMenuSeparator(const String& v) { return v.startsWith("USRMENUSEP"); }
}

// Each setting has its own default, so a user without a section still gets a full set. The section
// name is plain concatenation: user "USER1" with Tip "D" reads "USER1D". An exception part way
// keeps what was read so far and leaves the remaining members as they were.
void TOptObj::Initializare(const String& user, const String& Tip)
{
    ExtensieModul = Tip;
    const String s = user + Tip;
    try {
        TMemIniFile ini(ProgramFolder() + OptionsFileName);
        // Tags 1 to 7 and 8 to 21 share one array and one family of keys, ListaTag1 to ListaTag21.
        // Numbering starts at 1, so element 0 of both arrays is left alone.
        for (int n = 1; n <= 7; ++n)
            BtnSenderTags[n] = ini.ReadInteger(s, "ListaTag" + IntToStr(n), -1);
        for (int n = 1; n <= 15; ++n)
            GrafColor[n] = ini.ReadInteger(s, "GrafColor" + IntToStr(n), 0);
        for (int n = 8; n <= 21; ++n)
            BtnSenderTags[n] = ini.ReadInteger(s, "ListaTag" + IntToStr(n), -1);
        UsersOn = ini.ReadBool(s, "UsersVisible", true);
        SmartOn = ini.ReadBool(s, "SmartVisible", true);
        ToolbarDateOff = ini.ReadBool(s, "ToolBarDateOff", false);
        ToolbarListeOff = ini.ReadBool(s, "ToolBarListeOff", false);
        HiddenGraf = ini.ReadBool(s, "HiddenGraf", false);
        ShowStoc = ini.ReadBool(s, "ShowStoc", false);
        FaraFirma = ini.ReadBool(s, "FaraFirma", false);
        ShowAction = ini.ReadBool(s, "ShowAction", true);
        MsgHolderUse = ini.ReadBool(s, "UseMsgHolder", false);
        TimeFrmUse = ini.ReadBool(s, "UseTimeFrm", true);
        MsgHolderBeep = ini.ReadBool(s, "BeepMsgHolder", true);
        MsgHolderSave = ini.ReadBool(s, "AutoSaveMsgHolder", true);
        MsgHolderTraceM = ini.ReadBool(s, "MsgHolderTrace", true);
        MsgHolderQuiet = ini.ReadBool(s, "MsgHolderQuiet", true);
        MsgHolderSQL = ini.ReadBool(s, "MsgHolderSQL", true);
        Shadows = ini.ReadBool(s, "Shadows", true);
        // These two modules run without shadows whatever the file says; the next Salvare stores
        // that false in the section.
        if (Qlv_ModuleID == 2 || Qlv_ModuleID == 3)
            Shadows = false;
        // The position defaults depend on the screen size and on the window sizes, so each width
        // and height must be read before its left and top. On a 1024 x 768 screen with nothing
        // stored, the message window gets left (1024 - 600) / 2 = 212 and top 768 - 200 = 568, at
        // the bottom edge; the time window is centred at 362, 234.
        int sw = 0, sh = 0;
        QlvScreenSize(sw, sh);
        MsgHolderAB = ini.ReadInteger(s, "MsgHolderAB", 150);
        MsgHolderW = ini.ReadInteger(s, "MsgHolderW", 600);
        MsgHolderH = ini.ReadInteger(s, "MsgHolderH", 200);
        MsgHolderL = ini.ReadInteger(s, "MsgHolderL", (sw - MsgHolderW) / 2);
        MsgHolderT = ini.ReadInteger(s, "MsgHolderT", sh - MsgHolderH);
        TimeFrmAB = ini.ReadInteger(s, "TimeFrmAB", 150);
        TimeFrmW = ini.ReadInteger(s, "TimeFrmW", 300);
        TimeFrmH = ini.ReadInteger(s, "TimeFrmH", 300);
        TimeFrmL = ini.ReadInteger(s, "TimeFrmL", (sw - TimeFrmW) / 2);
        TimeFrmT = ini.ReadInteger(s, "TimeFrmT", (sh - TimeFrmH) / 2);
        SpeedOn = ini.ReadInteger(s, "SpeedVisible", 0);
        LastModule = ini.ReadInteger(s, "LastModule", 0);
        CopilasiArt = ini.ReadInteger(s, "CopilasiArt", 4);
        COpilasiArt1 = ini.ReadInteger(s, "CopilasiArt1", 4);
        CopilasiPart = ini.ReadInteger(s, "CopilasiPart", 4);
        CopilasiPart1 = ini.ReadInteger(s, "CopilasiPart1", 4);
        CopilasiGest = ini.ReadInteger(s, "CopilasiGest", 4);
        VerListaF = ini.ReadInteger(s, "VerListaF", -1);
        VerListaDL = ini.ReadInteger(s, "VerListaDL", -1);
        TipFiltruLista = ini.ReadInteger(s, "TipFiltruLista", 1);
        DateSauListe = ini.ReadInteger(s, "DateSauListe", 0);
        UserListDir = ini.ReadInteger(s, "UserListDir", 0);
        ListFactVer = ini.ReadInteger(s, "ListFactVer", 0);
        ListTransfVer = ini.ReadInteger(s, "ListTransfVer", 0);
        CarnetFactIes = ini.ReadInteger(s, "CarnetFactIes", 0);
        CodCasaMarcat = ini.ReadInteger(s, "CodCasaMarcat", -1);
        CodCasaMarcatCashCarry = ini.ReadInteger(s, "CodCasaMarcatCashCarry", -1);
        TipCasaEURO = ini.ReadInteger(s, "TipCasaEURO", -1);
        DataLunaraComanda = ini.ReadString(s, "DataLunaraComanda", String());
        TipMenuD = ini.ReadInteger(s, "TipMenuD", 1);
        TipMenuL = ini.ReadInteger(s, "TipMenuL", 1);
        // Cleared on each reading, so only a value set afterwards makes Salvare force DateSauListe
        // to 1.
        AutoDash = false;
        int slot = 0;
        // Packs the kept entries to the front: k walks the keys while slot moves on only for an
        // entry that is kept. Stored "A", "USRMENUSEP1", "B" become slots 0 = "A" and 1 = "B". A
        // missing key reads as "?", which is not empty and so takes a slot too. At most 11 keys
        // are read, so slot stays within the array.
        for (int k = 0; k <= 10; ++k) {
            const String v = ini.ReadString(s, "ActionDate" + IntToStr(k), "?");
            if (!v.isEmpty() && !IsMenuSeparator(v))
                vectRecentActionD[slot++] = v;
        }
        // Number and text at the same index belong together, so nothing is packed here and gaps
        // keep their place.
        for (int k = 0; k <= 10; ++k) {
            vectRecentActionL[k] = ini.ReadInteger(s, "ActionListe" + IntToStr(k), 0);
            vectRecentActionLH[k] = ini.ReadString(s, "ActionListeH" + IntToStr(k), String());
        }
        // Set after the last read: if the first reading fails, the flag stays false and Salvare
        // writes nothing.
        InitializareOk = true;
    } catch (...) {
        MultiLangMsgDlg(CtrlText("mlEroareLaIncarcareOptiuni", "Eroare la incarcare optiuni"), OptionsFileName, mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
}

// The user name must be the one given to Initializare, since it forms the first half of the
// section name; another name would put these settings into another section.
void TOptObj::Salvare(const String& user, const String& Tip)
{
    (void)Tip; // the section is the one the last reading used
    // Without this check, members still at their zero start values would overwrite the user's
    // stored settings.
    if (!InitializareOk)
        return;
    const String s = user + ExtensieModul;
    TMemIniFile ini(ProgramFolder() + OptionsFileName);
    try {
        // Changes the member as well as the file, so the object goes on with 1 after saving.
        if (AutoDash)
            DateSauListe = 1;
        // Key names and index ranges must match those in Initializare, or a setting would fall
        // back to its default at the next start.
        for (int n = 1; n <= 7; ++n)
            ini.WriteInteger(s, "ListaTag" + IntToStr(n), BtnSenderTags[n]);
        for (int n = 1; n <= 15; ++n)
            ini.WriteInteger(s, "GrafColor" + IntToStr(n), GrafColor[n]);
        for (int n = 8; n <= 21; ++n)
            ini.WriteInteger(s, "ListaTag" + IntToStr(n), BtnSenderTags[n]);
        ini.WriteBool(s, "UsersVisible", UsersOn);
        ini.WriteBool(s, "SmartVisible", SmartOn);
        ini.WriteBool(s, "ToolBarDateOff", ToolbarDateOff);
        ini.WriteBool(s, "ToolBarListeOff", ToolbarListeOff);
        ini.WriteBool(s, "HiddenGraf", HiddenGraf);
        ini.WriteBool(s, "ShowStoc", ShowStoc);
        ini.WriteBool(s, "FaraFirma", FaraFirma);
        ini.WriteBool(s, "ShowAction", ShowAction);
        ini.WriteBool(s, "UseMsgHolder", MsgHolderUse);
        ini.WriteBool(s, "UseTimeFrm", TimeFrmUse);
        ini.WriteBool(s, "BeepMsgHolder", MsgHolderBeep);
        ini.WriteBool(s, "AutoSaveMsgHolder", MsgHolderSave);
        ini.WriteBool(s, "MsgHolderTrace", MsgHolderTraceM);
        ini.WriteBool(s, "MsgHolderQuiet", MsgHolderQuiet);
        ini.WriteBool(s, "MsgHolderSQL", MsgHolderSQL);
        ini.WriteBool(s, "Shadows", Shadows);
        ini.WriteInteger(s, "MsgHolderAB", MsgHolderAB);
        ini.WriteInteger(s, "MsgHolderW", MsgHolderW);
        ini.WriteInteger(s, "MsgHolderH", MsgHolderH);
        ini.WriteInteger(s, "MsgHolderL", MsgHolderL);
        ini.WriteInteger(s, "MsgHolderT", MsgHolderT);
        ini.WriteInteger(s, "TimeFrmAB", TimeFrmAB);
        ini.WriteInteger(s, "TimeFrmW", TimeFrmW);
        ini.WriteInteger(s, "TimeFrmH", TimeFrmH);
        ini.WriteInteger(s, "TimeFrmL", TimeFrmL);
        ini.WriteInteger(s, "TimeFrmT", TimeFrmT);
        ini.WriteInteger(s, "SpeedVisible", SpeedOn);
        ini.WriteInteger(s, "LastModule", LastModule);
        ini.WriteInteger(s, "CopilasiArt", CopilasiArt);
        ini.WriteInteger(s, "CopilasiArt1", COpilasiArt1);
        ini.WriteInteger(s, "CopilasiPart", CopilasiPart);
        ini.WriteInteger(s, "CopilasiPart1", CopilasiPart1);
        ini.WriteInteger(s, "CopilasiGest", CopilasiGest);
        ini.WriteInteger(s, "VerListaF", VerListaF);
        ini.WriteInteger(s, "VerListaDL", VerListaDL);
        ini.WriteInteger(s, "TipFiltruLista", TipFiltruLista);
        ini.WriteInteger(s, "DateSauListe", DateSauListe);
        ini.WriteInteger(s, "UserListDir", UserListDir);
        ini.WriteInteger(s, "ListFactVer", ListFactVer);
        ini.WriteInteger(s, "ListTransfVer", ListTransfVer);
        ini.WriteInteger(s, "CarnetFactIes", CarnetFactIes);
        ini.WriteInteger(s, "CodCasaMarcat", CodCasaMarcat);
        ini.WriteInteger(s, "CodCasaMarcatCashCarry", CodCasaMarcatCashCarry);
        ini.WriteInteger(s, "TipCasaEURO", TipCasaEURO);
        ini.WriteString(s, "DataLunaraComanda", DataLunaraComanda);
        ini.WriteInteger(s, "TipMenuD", TipMenuD);
        ini.WriteInteger(s, "TipMenuL", TipMenuL);
        // Empty slots and separators are left out, as the reading loop would skip them anyway.
        // Each entry is stored under its packed index, not under the key it was read from.
        for (int k = 0; k <= 10; ++k)
            if (!vectRecentActionD[k].isEmpty() && !IsMenuSeparator(vectRecentActionD[k]))
                ini.WriteString(s, "ActionDate" + IntToStr(k), vectRecentActionD[k]);
        // All eleven pairs are written, zeros and empty texts included, so an entry cleared in
        // memory is cleared in the file too.
        for (int k = 0; k <= 10; ++k) {
            ini.WriteInteger(s, "ActionListe" + IntToStr(k), vectRecentActionL[k]);
            ini.WriteString(s, "ActionListeH" + IntToStr(k), vectRecentActionLH[k]);
        }
    } catch (...) {
        MultiLangMsgDlg(CtrlText("mlEroareLaSalvareOptiuni", "Eroare la salvare optiuni"), OptionsFileName, mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
    // TMemIniFile keeps the writes in memory until UpdateFile puts them on disk. The separate try
    // means that values set before a failure above still reach the file, and that a disk error
    // gets its own warning.
    try {
        ini.UpdateFile();
    } catch (...) {
        MultiLangMsgDlg(CtrlText("mlEroareLaSalvareOptiuni", "Eroare la salvare optiuni"), OptionsFileName, mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
}
