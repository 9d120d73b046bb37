#pragma once
// The message and trace window ("Stiva de mesaje") and the routines through which the whole suite writes to it.
// Every routine returns at once while the window is closed or its switch is off.

#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDataEnv.h" // MsgHolderSQL

#include "platform/rtl/Strings.h"

#include <functional>

class TMemo;
class TPanel;
class TCheckBox;
class TButton;
class TMsgHolder;

using TOnTraceMessage = std::function<void(const String& Mesaj)>;
using TOnDblClickKMemo = std::function<void(const String& Mesaj)>;

extern TMsgHolder* MsgHolder;
extern bool MsgHolderActive;
extern bool MsgHolderUse;
extern bool MsgHolderTraceM;
extern bool MsgHolderQuiet;
extern bool MsgHolderBeep;
extern bool MsgHolderSave;
extern bool MsgHolder_KeepItSimple;
extern int MsgHolderAB, MsgHolderW, MsgHolderH, MsgHolderT, MsgHolderL;
extern double MHElapsedTimeStart, MHElapsedTimePrec, MHElapsedTimeStartSQL;
extern double MsgHolderStart;
extern String LastSaveName;
// Optional listener of a host service: receives trace and SQL lines.
struct TServiceMsgHolder
{
    std::function<void(const String&)> OnMessage;
};
extern TServiceMsgHolder* ServiceMsgHolder;
// Every line written to the main text box, as written (for echoing to a log of the host).
// Optional: the host program's echo (agent/Tarvolin sets it in its main), not a start-up hook.
extern std::function<void(const String& Line)> MsgHolderLineListener;
// Installs the message window as the data layer's trace; called once at start-up by InstallFrameworkHooks.
void InstallQlvHolderHooks();

void AddToMsgHolder(const String& S, const String& SS);
void MsgHolderTrace(const String& S, const String& SS = String());
void MsgHolderTraceForced(const String& S, const String& SS = String());
void MsgHolderTraceLater(int MsgBufferIndex, const String& S, const String& SS = String());
void MsgHolderTraceSQL(const String& SS);
void MsgHolderElapsedTimeSQL(const String& S);
void MsgHolderTraceK(const String& S, const String& SS = String());
void MsgHolderTraceP(const String& S, const String& SS = String());
void MsgHolderTraceHeader(const String& S, const String& SS);
void MsgHolderInitTime(const String& S);
void MsgHolderElapsedTime(const String& S, const String& XS = String());
void MsgHolderStopTime(const String& S);
void ShowMsgHolder(const TOnDblClickKMemo& Proc = {});
void ReloadMsgHolder();
void MsgHolder_InitOnDblClickKMemo(const TOnDblClickKMemo& Proc);
void MsgHolder_ReleaseOnDblClickKMemo();
String ClearWMLabel(String& S);
// "nn:ss:zzz" of a time-of-day difference (minutes modulo 60).
String MsgHolderDuration(double DeltaDays);

class TMsgHolder : public TQlvTitleForm
{
public:
    explicit TMsgHolder(TComponent* AOwner);
    ~TMsgHolder() override;

    void ForceTraceMode();
    bool TraceMode() const;
    bool TraceModeSQL() const;
    void GetPermanentOptions();
    void SetPermanentOptions();
    void AddLine(const String& S);
    void AddLineK(const String& S);
    void AddLineP(const String& S);
    void MakeNoise();
    void HideMsgHolder();

    // Find (F4) and find next (F5) in the main text.
    void BFindClick(TObject* Sender);
    void BFindNextClick(TObject* Sender);
    void BClearClick(TObject* Sender);
    void BPlusClick(TObject* Sender);
    void BMinusClick(TObject* Sender);
    void BHideClick(TObject* Sender);
    void BComponentsClick(TObject* Sender);
    void KMemoDblClick(TObject* Sender);
    // Searches Text case-insensitively from SelIndex on (all of the text, or only the next 255 characters);
    // selects the match. Exposed so that find can run without the input dialog.
    bool FindText(const String& Text, bool Next);

    TPanel* PStart = nullptr;
    TButton* BPlus = nullptr;
    TButton* BMinus = nullptr;
    TButton* BComponents = nullptr;
    TPanel* Panel1 = nullptr;
    TCheckBox* BTrace = nullptr;
    TCheckBox* Beep = nullptr;
    TCheckBox* NoMsg = nullptr;
    TCheckBox* AutoSalvare = nullptr;
    TCheckBox* SQL = nullptr;
    TPanel* PDate = nullptr;
    TButton* BFind = nullptr;
    TButton* BFindNext = nullptr;
    TButton* BHide = nullptr;
    TButton* oBtCancel = nullptr;
    TMemo* MsgMemo = nullptr;
    TPanel* Panel5 = nullptr;
    TButton* BClear = nullptr;
    TMemo* Keep = nullptr;
    TMemo* KMemo = nullptr;
    TMemo* PMemo = nullptr;

    String SearchText;
    int SelIndex = 1;
    TOnTraceMessage OnTraceMessage;
    TOnDblClickKMemo FOnDblClickKMemo;
    bool FirmaLunaDone = false;
    bool SkipHolder = false;

protected:
    void DoClose(TCloseAction& Action) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    void SaveContents();
    void SetAlpha(int Value);
};
