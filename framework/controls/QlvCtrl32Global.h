#pragma once
// Shared vocabulary of the framework's controls: control kinds, the button registry, the framework's global
// state and the small routines used across the suite (INI files of the program folder, date completion,
// lock file, token list, test-script recording, action marking).

#include "framework/data/QlvDataEnv.h" // Quelvar_POSTGRES, Quelvar_DeskTopApp, DBParamsFile
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TForm;
class TFont;
class TCustomForm;
class TControl;
class TWinControl;
class TMemo;
class TFont;
class TCanvas;
class TMemIniFile;
class TIniFile;
class TStringList;
class TStrings;
class TComponent;

// Ordinals index the design theme's images and are stored in form layouts: never reorder.
enum TQlvButtonKind : int32_t {
    mkFirst, mkPrev, mkNext, mkLast, mkAdd, mkDelete, mkRecord, mkView, mkPrint, mkOK, mkCancel, mkHelp, mkCustom,
    mkYes, mkNo, mkClose, mkAbort, mkRetry, mkIgnore, mkAll, mkEdit, mkAnalitic, mkDetalii, mkQuelvar, mkSave,
    mkPlus, mkUnelte, mkConfig, mkStoc, mkSold, mkIntr, mkTransf, mkIes, mkBani, mkMail, mkBigExit, mkPlusAdd,
    mkMinusDel, mkFirstPag, mkLastPag, mkPrevPag, mkNextPag, mknPrev, mknNext, mkFind, mkFindNext, mkGrafic,
    mkSaveAs, mkAddMic, mkDetaliiMic, mkDeleteMic, mkFoaie, mkSplit, mkCeas, mkBlueClose, mkBlueSearch, mkBlueAdd,
    mkBlueDetalii, mkBlueEkiv, mkBlueInfo, mkYesToAll, mkNoToAll, mkSagLeft, mkSagRight, mkSagDown, mkSagUp,
    mkCodBare, mkBalanta, mkGuys, mkSemafor, mkLupa, mkDiskIn, mkDiskOut, mkDocStar, mkCertif, mkContract, mkDocIn,
    mkSuport, mkSubunit, mkFileIn, mkFileOut, mkClasif, mkFilesBlue, mkTools, mkAngrenaj, mkBlocaj, mkKeie,
    mkSteag, mkBlitz, mkClock, mkDosare, mkExpert, mkRubic, mkBluePlay, mkBlueRec, mkConstante, mkMainExit, mkExit,
    mkWord, mkExcel, mkPivot, mkSuplim, mkColor1, mkColor2, mkLupa1, mkEtaj, mkPie, mkX1, mkPrint1, mkPrint2,
    mkPrint3, mkDiskIn1, mkDiskOut1, mkSave1, mkSaveAs1, mkCancel1, mkBlueClose1, mkExit1, mkQuelvar1, mkSteag1,
    mkWord1, mkExcel1, mkRetry1, mkRetry2, mkRetry3, mkRetry4, mkRetry5, mkEdit1, mkEdit2, mkEdit3, mkBani1,
    mkBani2, mkBani3, mkBani4, mkBani5, mkBalanta1, mkRubic1, mkNo1, mkSuport1, mkCeas1, mkCeas2, mkCeas3, mkCeas4,
    mkCeas5, mkClock1, mkClock2, mkClock3, mkDetalii1, mkDetalii2, mkDetalii3, mkDetalii4, mkDetalii5, mkTools1,
    mkTools2, mkIntr1, mkIes1, mkTransf1, mkUnelte1, mkUnelte2, mkGrafic1, mkGrafic2, mkGrafic3, mkView1,
    mkBlueSearch1, mkFindNext1, mkDeleteMic1, mkRubic2, mkBluePlay1, mkBlueRec1, mkUnelte3, mkDetaliiMic1,
    mkAddMic1, mkFoaie1, mkFoaie2, mkHelp1, mkFind1, mkAngrenaj1, mkAngrenaj2, mkClasif1, mkClasif2, mkClasif3,
    mkCodBare1, mkCodBare2, mkCodBare3, mkSold1, mkBlueInfo1, mkContract1, mkGuys1, mkStoc1, mkMail1, mkMail2,
    mkMail3, mkFilesBlue1, mkDosare1, mkDosare2, mkDosare3, mkCalendar1, mkCalendar2, mkCalendarBack1,
    mkCalendarBack2, mkCalendarBlocat1, mkCalendarBlocat2, mkCalendarNext1, mkCalendar2Next, mkCasaIn1,
    mkChecklist1, mkChecklist2, mkChecklist3, mkChecklist4, mkCutie1, mkCutie2, mkCutii1, mkCutii2, mkDocHelp1,
    mkDocHelp2, mkDocMin1, mkDocMin2, mkDocOut1, mkDocOut2, mkDocX1, mkDocX2, mkFolder1, mkFolder2, mkFolder3,
    mkFolder4, mkFolder5, mkFolder6, mkLacat1, mkLacat2, mkLacat3, mkLacat4, mkLacat5, mkLacat6, mkList1, mkList2,
    mkPivot1, mkPivot2, mkPivot3, mkPivot4, mkPlic1, mkPlic2, mkPuncte1, mkPuncte2, mkRefresh1, mkRefresh2, mkZar1,
    mkZar2, mkInfoAdanc, mkInfoStroke, mkCustodie, mkDiscount, mkEchiv, mkFactura, mkMinusOrange, mkPlusAlbastru,
    mkPlusVerde, mkPromo, mkSold2, mkStea, mkTaxe, mkTransfer, mkXRosu, mkLimba, mkLimba1, mkLimba2, mkbArhiva,
    mkbAsoc, mkbExpert, mkbJurnal, mkbList2D, mkbMail, mkbPrint, mkbToate, mkbToWord, mkCamion, mkColorPicker,
    mkMeniuBlue, mkMeniuBlueYellow, mkSAFT
};
constexpr int QlvButtonKindCount = 279;

enum TQlvGlifeKind : int32_t {
    glPermis, glInterzis, glSurub, glLinii, glCheck, glRadio, glAnulat, glGrupX, glGrup0, glCrescator,
    glDescrescator, glToolVert, glToolOriz, glImgEsc, glSCLogo, glPag, glQuelvar, glBuget, glExpert, glRubic,
    glMainExit, glGridSortDown, glGridSortUp, glGridSortUpDown, glOperat, glHand, glBlocat, glSelector
};

enum TQlvFacesKindType : int32_t {
    faceHatch, faceButton, faceSpeed, faceLookup, faceIcon, faceMijloc, faceHartie, faceStopMark, faceListe,
    faceMain, faceTabCtrl, faceMenuTabCtrl, faceMenuTabCtrlL, faceSiglaQuelvar, faceSiglaQuelvar2,
    faceSiglaQuelvarL, faceSiglaQuelvar2L, faceLookupLight, faceMainTitleBarSliceE, faceMainTitleBarSliceEL,
    faceMainTitleBarSliceD, faceTitleBarSliceE, faceTitleBarSliceD, faceService, faceNewTask, faceNoFilter,
    faceCompuse, faceSerii, faceInfo, faceNewMess, faceAdaugare
};

enum TQlvAnimatedKindType : int32_t { animLeftHand, animBuline };

enum TQlvModuleKind : int32_t { mDate, mListe, mDocument, mService, mRetail, mRestaurant };

// What the framework's main window offers the controls it owns: the program's module kind. The main window
// lives above this layer and implements it; controls ask their owner through QlvOwnerModuleKind.
class IQlvMainWnd
{
public:
    virtual ~IQlvMainWnd() = default;
    virtual TQlvModuleKind ModuleKind() const = 0;
};
// The module kind of Owner when it is a main window, otherwise mDate.
TQlvModuleKind QlvOwnerModuleKind(TComponent* Owner);

// Whether C is of a class of a higher layer (the data grid, the navigator toolbar ...) named ClassName or of a
// class derived from it. That layer registers its test; until it does, the exact class name decides.
bool QlvIsClass(const TComponent* C, const String& ClassName);
// The controls' bold switch (IsBold): the font bold alone, or with no style at all; with KeepOtherStyles only
// the bold flag changes (buttons keep italic and underline).
void QlvSetBoldStyle(TFont* Font, bool Bold, bool KeepOtherStyles = false);
// The controls a clock or progress window switches off while it shows: each given control that was enabled is
// disabled and its state kept; Restore gives every one its kept state back.
void QlvDisableControls(TWinControl* const (&Ctrls)[3], bool (&OldEnabled)[3]);
void QlvRestoreControls(TWinControl* const (&Ctrls)[3], const bool (&OldEnabled)[3]);
void QlvRegisterClassTest(const String& ClassName, std::function<bool(const TComponent*)> Test);

// A form's registry of buttons with a remembered enabled flag each; it does not own the buttons.
class TQlvButtonList
{
public:
    struct TQlvButtonInfo
    {
        TControl* Button = nullptr;
        bool Enabled = false;
    };
    static constexpr int MaxEntries = 8193;

    TQlvButtonList();
    ~TQlvButtonList();
    TQlvButtonList(const TQlvButtonList&) = delete;
    TQlvButtonList& operator=(const TQlvButtonList&) = delete;

    void Add(TControl* Button, bool Enabled);
    TControl* GetButton(int Index) const;
    bool GetEnabled(int Index) const;
    void SetEnabled(int Index, bool Value);
    int Count() const { return FCount; }
    int Capacity() const { return FCapacity; }

private:
    TQlvButtonInfo* FArray = nullptr;
    uint16_t FCount = 0;
    uint16_t FCapacity = 0;
};

// "name=value" lines, not case-sensitive, in insertion order.
class TCstParsingTokens
{
public:
    TCstParsingTokens();
    ~TCstParsingTokens();
    void Add(const String& Item, const String& Value, bool Mark);
    void Del(const String& Item, bool Mark);
    String GetItemValue(const String& Item) const;
    void SetItemValue(const String& Item, const String& Value);
    int GetCount() const;
    String GetItems(int Index) const;
    void Clear();
    // Replaces the names of the global CstParsingTokens by their values.
    static void ReplaceTokens(String& Text);

private:
    int IndexOfName(const String& Name) const;
    TStringList* FItems;
};

// ---- global state ----
extern bool Qlv_DesignStyle;
extern bool Qlv_DesignStarted;
extern bool Qlv_DesignSingleSelect;
extern String Qlv_PGActionsPath;
extern bool Qlv_ForceIntegerConstToTrue;
extern bool Qlv_ErrOpen; // defined in framework/data/QlvDBSearchTable
extern bool Qlv_PGTester;
extern bool Qlv_TestViews;
extern TComponent* Qlv_RecentAction;
// The moment of the user's last key or mouse press, from which idle time is measured
extern TDateTime Quelvar_Last_Action;
extern int32_t Quelvar_AutoClose_Suspended;
extern int32_t Qlv_ModuleID;
extern bool Qlv_TradControls;
extern bool ShutDown_App;
extern bool Qlv_ModuleErr;
extern bool Qlv_MultiDocuments;
extern double Qlv_PPI;
extern TForm* Qlv_EditForm;
extern TForm* Qlv_Form_ViewMare;
extern TForm* Qlv_Form_ViewMic;
extern String Qlv_UserMess;
extern String Qlv_Proiect, Qlv_Beneficiar, Qlv_Domeniu, Qlv_Tip, Qlv_Executant, Qlv_Problema;
extern String Qlv_AutoUser, Qlv_AutoPass;
extern TDateTime Qlv_Termen;
extern int64_t Qlv_AGENDA, Qlv_Part, Qlv_Contact, Qlv_Pers, Qlv_Subunit, Qlv_Gest, Qlv_CodDoc, Qlv_TipDoc;
extern String Qlv_ObiecteTbl, Qlv_ObiecteFDoc, Qlv_CodObiecteTbl;
extern int64_t Qlv_TaskDone, Qlv_ReForm, Qlv_SubunitateDoc;
extern TMemo* Qlv_Memo;
extern TStringList* Qlv_Params;
extern TStringList* Qlv_Diverse;
extern String sMarkDone;
extern String sMarkUntested;
extern String sReconnectSameUser;
extern bool ReconnectSameUser, ShutDown_InProgress, RestatNoWait_Quelvar;
extern TDateTime ShutDown_Quelvar_Start;
extern int32_t ShutDown_Quelvar_Interval;
extern bool Crapat;
extern bool Versiune_OK;
extern double FirmaVersion;
extern String UpgradePrg;
extern String ComputerName;
extern String ComputerIP;
extern String OraDBName, TaskOraDBName;
extern int32_t ModuleID;
extern String Qlv_Skema;
extern int32_t QLVDB_DEFAULT_MONTH, QLVDB_DEFAULT_YEAR;
extern bool Qlv_AltaLimba;
extern String Qlv_Lang;
extern bool Qlv_AutoInfo, Qlv_AutoData;
extern int32_t Qlv_ZecimaleCalc;
extern int32_t Qlv_ProcTVAMAx, Qlv_ProcTVAMed, Qlv_ProcTVAMin;
extern double Qlv_Curs;
extern String Qlv_Moneda;
extern String Qlv_NoticePath, Qlv_ServerName, Qlv_ServerPort, Qlv_ServerAlias, Qlv_ApplicationDataPath, Qlv_UserData;
// The folder of the per-user settings files: Qlv_ApplicationDataPath, or the program folder while the
// start-up has not set it (never the current directory).
String QlvAppDataPath();
extern int32_t PPI_Int[51]; // 1..50 used
extern TCstParsingTokens* CstParsingTokens;

void Init_PPI_Int();

// ---- INI routines: each call loads, uses and frees an in-memory INI file; errors are swallowed ----
// A name without a path delimiter is taken from the program folder, one with a delimiter as given.
String QlvIniPath(const String& FileName);
String ReadDefaultValue(const String& Section, const String& Ident, const String& FileName);
String ReadValueWithDefault(const String& Section, const String& Ident, const String& Default, const String& FileName);
void WriteDefaultValue(const String& Section, const String& Ident, const String& Value, const String& FileName);
int32_t ReadIntWithDefault(const String& Section, const String& Ident, int32_t Default, const String& FileName);
void WriteDefaultInt(const String& Section, const String& Ident, int32_t Value, const String& FileName);
// "Defaults.Ini" section whose key "COMn" names the device of serial port COMn on this workstation
inline const char* const kSectiunePorturiSeriale = "PorturiSeriale";
// That device, trimmed; empty when the setting is missing (the platform then takes its default)
String SerialPortDevice(int Number);
// "<program folder>/<Name>.ini"; the caller frees them.
TIniFile* CreateIni(const String& Name);
TMemIniFile* CreateMemIni(const String& Name);

// ---- other routines ----
void CompleteazaData(String& Text, int Year, int Month);
bool File_Lock(const String& FileName);
void File_UnLock(const String& FileName);
int32_t WinExecAndWait(const String& CommandLine, int Show);
void PPI_FontSize(TComponent* Component, TFont* Font);
void DoDrawNormalText(TCanvas* Canvas, const String& Text, int Left, int Top, int Right, int Bottom, int Flags);

// Design-mode hit test classification: returns the HT* code for a point given in the control's client
// coordinates. Qlv_WMNCHITTEST applies it to a control and a screen point.
int Qlv_HitTestCode(int Width, int Height, int X, int Y);
int Qlv_WMNCHITTEST(TControl* Control, int ScreenX, int ScreenY);

// ---- test-script recording ----
String GetNumeTestare(TControl* Control);
void AddVKToWizBuffer(uint16_t Key, int Shift, String& Buffer);
void AddCHARToWizBuffer(QChar Key, int Shift, String& Buffer);
void PuneCreangaTestComplete(TControl* Control, TStrings* List, bool Comment);
String GetCreangaTestComplete(TControl* Control);
TCustomForm* DBEditForm(TComponent* Control);
String DBEditFormName(TComponent* Control);
String DBEditFormRoot(TCustomForm* Form);
// Shift bits used by the key token routines.
constexpr int ssQlvShift = 1, ssQlvAlt = 2, ssQlvCtrl = 4;

// ---- action marking of the development and quality-assurance workflow ----
void MarkAction(TQlvModuleKind Kind, TComponent* Action, bool Tester);
void UnmarkAction(TQlvModuleKind Kind, TComponent* Action, bool Tester);
String Mark_Curata(const String& Caption);

// The message dialog and the message window live in framework/utils, above this library; the routines here
// reach them through these hooks, which that library installs. Unset hooks answer Cancel / do nothing.
// Arguments: text, caption, message type (0 warning .. 4 custom), buttons as a bit set over the
// TMsgDlgBtn ordinals, default button ordinal, help context; returns the modal result.
using TQlvMsgDlgHook = std::function<int(const String& Text, const String& Caption, int Type, uint32_t Buttons,
                                         int DefButton, int HelpCtx)>;
// Installed by framework/utils/QlvMultiLangDlg.
TQlvMsgDlgHook& Qlv_MsgDlgHook();

// Installs what this unit provides to the data layer and the platform: the settings reader, the control
// services of the views, the tables and the state links, the hourglass. Called once at start-up by
// InstallFrameworkHooks.
void InstallQlvCtrl32GlobalHooks();
