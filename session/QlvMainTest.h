#pragma once
// The main window of the desktop client: the checks after log-on, the menus enabled by working month and
// firm constants, the working month's choice and steps, the title-bar selectors, keep-alive, delayed close,
// the environment folders and the help viewer.

#include "framework/utils/QlvWindows.h"
#include "session/ConstGlobals.h"

#include <cstdint>

class TAction;
class TLabel;
class TImage;
class TPanel;
class TPageControl;
class TTabSheet;
class TPopupMenu;
class TTimer;
class TControl;
class TQlvActiveLabel;
class TQlvGlassButton;
class TQlvTouchButton;
class TQlvLogClass;
class TQlvListDlg;

class TQlvMainFrm : public TQlvMainWnd
{
public:
    explicit TQlvMainFrm(TComponent *AOwner);
    ~TQlvMainFrm() override;
    String ClassName() const override { return "TQlvMainFrm"; }

    TPageControl *QlvMenuTabCtrl321 = nullptr;
    TTabSheet *QlvMenuTabSheetQuelvar1 = nullptr, *QlvMenuTabSheetService1 = nullptr,
              *QlvMenuTabSheetComercial1 = nullptr, *QlvMenuTabSheetProductie1 = nullptr,
              *QlvMenuTabSheetExpert1 = nullptr, *QlvMenuTabSheetCRM1 = nullptr, *QlvMenuTabSheetAltele1 = nullptr;
    // The menu bars of the areas (panels that hold each area's menu).
    TPanel *QuelvarActionBar = nullptr, *ServiceActionBar = nullptr, *ComercialActionBar = nullptr,
           *ProductieActionBar = nullptr, *ExpertActionBar = nullptr, *CRMActionBar = nullptr,
           *AlteleActionBar = nullptr;
    TPanel *PBtn = nullptr, *POriz = nullptr, *PConst = nullptr, *MainStatusBar = nullptr, *Kronometru = nullptr;
    TQlvGlassButton *BSubunit = nullptr, *BSuport = nullptr, *BFirma = nullptr;
    TQlvTouchButton *BUsers = nullptr;
    TLabel *LUsers = nullptr;
    TQlvActiveLabel *ErrVer = nullptr;
    TImage *Stop1 = nullptr;
    TPopupMenu *popupRecente = nullptr;
    TTimer *KeepAliveTimer = nullptr, *MsgTimer = nullptr, *TimerTaskuri = nullptr, *AutoActivateTimer = nullptr;
    TAction *ActualizareConstante = nullptr, *RefacereStocuriSolduri = nullptr, *RefacereJurnal = nullptr,
            *RefacereDiscMonetar = nullptr, *JurnalPipe = nullptr, *VerifIncoerenta = nullptr,
            *StingereResturi = nullptr, *ActionInchidere = nullptr, *ActionAnulare = nullptr,
            *RefacereStocuriMoment = nullptr, *ActualizareNomenclatorMedexCanamed = nullptr, *ActionAdaosM = nullptr,
            *Canamed = nullptr, *Medex = nullptr, *SinkronQlv = nullptr;

    TQlvLogClass *QlvLog = nullptr; // owned
    bool LunaChanged = false;
    bool SkipCombo = false;
    bool SkipActivate = false;
    bool LogareValidata = false;
    bool SkipKeepAlive = false;
    bool SkipModuleChange = false;
    // The firm's special password was refused: the window stays disabled for the rest of the run.
    bool AccesRefuzat = false;
    String FNoticePath, FApplicationDataPath;
    // The accounting year's first month, from "LunaStartAnContab".
    int32_t LunaStartAnContab = 1;
    // The rows the last month dialog showed.
    int RanduriLuni = 0;

    void ValidareLogare(TObject *Sender);
    bool AccesInterzis();
    void EnableMain(bool Valid);
    void EnableDisableMenus();
    bool EstePrimulMaster_Sau_LunaNeblocata();
    void SelectLunaLucru(TObject *Sender, bool Ask);
    void QlvMainWndClickCombo(TObject *Sender, TComboType WhatCombo);
    void SchimbaLuna(int Tip);
    int32_t GetLunaBlocaj();
    bool AccesLaLunaBlocata(int32_t aLuna);
    void KeepAliveTimerTimer(TObject *Sender);
    void ForceKeepAlive();
    void CloseQuelvar();
    void ConfigureEnvironment();
    void ActualizareUseri();
    void SetModulOnServer(int32_t Modul);
    void ShowHideErrVer();
    void BagaOptiuniInPopUp();
    void EnableSpeedButtons(TWinControl *Panel, bool Valid, int Tip);
    // The month selector's text: the working month's name and year.
    void AfiseazaLuna();
    // Reloads what follows the firm constants after a month choice.
    void DupaAlegereLuna();

    // The month dialog: the items of the months offered (caller-owned dialog), their colours by the current,
    // locked and today's months.
    void UmpleLuni(TQlvListDlg &Dlg, TAnLuna Ultima);
};

// The main window while it exists.
extern TQlvMainFrm *QlvMainFrm;

// The system help viewer: opens the help file with the desktop's viewer; 0 when none could be started.
bool LoadHtmlHelp();
intptr_t HtmlHelp(void *hwndCaller, const String &sFile, uint32_t uCommand, uintptr_t dwData);
