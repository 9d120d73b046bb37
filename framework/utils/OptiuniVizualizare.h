#pragma once
// A user's display options for one kind of program, and the interface language.
// Stored in "QlvOption.ini" of the program folder, one section per user name + program-kind letter.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvLexicon;

// The time window's settings, saved with the display options.
extern bool TimeFrmUse;
extern int TimeFrmAB, TimeFrmW, TimeFrmH, TimeFrmL, TimeFrmT;
// The local lexicon of the translation mode: made by the options in translation mode, saved and freed with them.
extern TQlvLexicon* Qlv_LocalLexicon;

class TOptObj
{
public:
    TOptObj();
    ~TOptObj();
    TOptObj(const TOptObj&) = delete;
    TOptObj& operator=(const TOptObj&) = delete;

    void Initializare(const String& user, const String& Tip);
    void Salvare(const String& user, const String& Tip);

    bool InitializareOk = false;
    bool AutoDash = false;
    bool FaraFirma = false;
    bool ShowStoc = false;
    bool ShowAction = false;
    bool ToolbarDateOff = false;
    bool HiddenGraf = false;
    bool ToolbarListeOff = false;
    bool SmartOn = false;
    bool UsersOn = false;
    int32_t LastModule = 0;
    int32_t DateSauListe = 0;
    int32_t SpeedOn = 0;
    int32_t ListFactVer = 0;
    int32_t ListTransfVer = 0;
    int32_t CarnetFactIes = 0;
    int32_t UserListDir = 0;
    int32_t CopilasiArt = 0, COpilasiArt1 = 0, CopilasiPart = 0, CopilasiPart1 = 0, CopilasiGest = 0;
    int32_t TipFiltruLista = 0;
    int32_t VerListaF = 0, VerListaDL = 0;
    int32_t TipMenuD = 0, TipMenuL = 0;
    int32_t CodCasaMarcat = 0;
    int32_t TipCasaEURO = 0;
    int32_t CodCasaMarcatCashCarry = 0;
    int32_t BtnSenderTags[22] = {}; // 1..21
    int32_t GrafColor[16] = {};     // 1..15
    bool MenuAdjusted = false;
    String ExtensieModul;
    String DataLunaraComanda;
    String vectRecentActionD[11];
    int32_t vectRecentActionL[11] = {};
    String vectRecentActionLH[11];
    bool Shadows = false;
};

extern TOptObj* KOptiuni;

// The options file's name and the screen size used for the window defaults (the primary screen's, settable
// for headless runs).
extern const char* const OptionsFileName;
void QlvScreenSize(int& Width, int& Height);
