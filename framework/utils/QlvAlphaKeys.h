#pragma once
// The on-screen keyboards of touch workstations: one form with four pads (letters, numeric, date and time, search
// strip). A pad never edits its target's text: every key becomes a window message sent to the target, so the
// control's own editing, masks and data links apply unchanged.

#include "framework/controls/QlvDBEditForm.h"

#include <vector>

class TPanel;
class TQlvGlassButton;
class TQlvActiveEdit;
class TQlvMovePanel;
class TMonthCalendar;
class TDateTimePicker;
class TEdit;

class TFrmAlphaKeys : public TQlvDBEditForm
{
public:
    explicit TFrmAlphaKeys(TComponent* AOwner);
    ~TFrmAlphaKeys() override;

    // Types into aAlignControl, or into a temporary edit started with aDataText (then aDataText gets its text
    // on OK). Numeric: the numeric pad; "%SEARCH%" in aDataText: the search strip. 1 after Enter, 2 after Esc.
    static int Execute(const String& Titlu, bool Parola, bool Numeric, TWinControl* aAlignControl,
                       TWinControl* aFilterControl, String& aDataText, TQlvForm* aForm, const String& aMask);

    virtual void SeteazaOutPutControlPrim() {}
    virtual void Do_BGrilaClick(TObject*) {}
    virtual void Do_BFiltruClick(TObject*) {}
    virtual void Do_FindCol2Click(TObject*) {}
    virtual void Do_SortColClick(TObject*) {}

    // The common handler of the character keys, the navigation keys, Caps and Shift
    void KeyClick(TObject* Sender);
    void NavClick(TObject* Sender);
    void DelClick(TObject* Sender);
    void CapsClick(TObject* Sender);
    void ShiftClick(TObject* Sender);
    // Upper or lower case on every key caption
    void SetUpper(bool Upper);
    void LayoutKeys();
    void SaveAlignControl();
    void RestoreAlignControl();
    // The bound date pad's Enter: writes the chosen date (and time) into the field when valid.
    void CommitDate();
    bool DataValida();
    void StepOra(int Delta);
    void StepMinut(int Delta);
    void AskOraMinut(bool Ora);

    // The pads and strips
    TPanel* PTop = nullptr;
    TPanel* PBuffer = nullptr;
    TEdit* JALON = nullptr;
    TPanel* PButt = nullptr;
    TQlvMovePanel* PAlphaPad = nullptr;
    TPanel* pFenta = nullptr;
    TPanel* PNumPad = nullptr;
    TPanel* PDatePick = nullptr;
    TMonthCalendar* DatePad = nullptr;
    TDateTimePicker* XD = nullptr;
    TDateTimePicker* XT = nullptr;
    TPanel* PTime = nullptr;
    TPanel* POrax = nullptr;
    TPanel* PMinx = nullptr;
    TQlvGlassButton *BSO = nullptr, *BCO = nullptr, *BSM = nullptr, *BCM = nullptr;
    TQlvGlassButton *BOk = nullptr, *BDateEsc = nullptr;
    // Letters pad: the five rows, and the keys with handlers or layouts of their own
    std::vector<TQlvGlassButton*> Row[5];
    TQlvGlassButton *BShift = nullptr, *BCaps = nullptr, *BEnter = nullptr, *BSpace = nullptr, *BEsc = nullptr,
                    *BHome = nullptr;
    // Numeric pad, row by row ("7" "8" "9" "Del" / ... / "0", decimal, "-")
    std::vector<TQlvGlassButton*> NumKeys;
    TQlvGlassButton *NEnter = nullptr, *NDecimal = nullptr;
    // Tool strip
    TQlvGlassButton *BFiltru = nullptr, *BGrila = nullptr, *BSort = nullptr, *BAdaug = nullptr, *BDetalii = nullptr;
    std::vector<TQlvGlassButton*> StripKeys; // arrows, Enter, Esc
    TQlvGlassButton* BStripEsc = nullptr;

    int LastW = 0, LastH = 0;
    bool CapsOn = false, ShiftOn = false;
    TWinControl* OldParent = nullptr;
    int OldFontSize = 0;
    TRect OldSize;
    TAnchors OldAnchors;
    bool SkipCalendar = false;
    bool KOptiuniShadows = false;
    TQlvForm* ClientForm = nullptr;
    bool Clona = false, Centrat = false, TimeVisible = false, SearchStyle = false, DBStyle = false;
    TDataSource* DataSource = nullptr;
    String DataField;
    TWinControl* AlignControl = nullptr;
    TWinControl* FilterControl = nullptr;
    TWinControl* OutPutControl = nullptr;
    TWinControl* OutPutControlPrim = nullptr;
    TWinControl* OutPutControlSec = nullptr;
    TColor OldAlignColor = 0, OldFilterColor = 0;
    int Ora = 0, Minut = 0;
    int CazCuloare = 0;
    bool CanAdd = false, CanDetails = false;

protected:
    void DoShow() override;
    void Activate() override;
    void DoClose(TCloseAction& Action) override;
    void Resize() override;
    // Sends a typed character or a key to the current target
    void Send(char16_t Ch);
    void Apasa(std::uint16_t VirtualKey);
    void Place();
    void FillDatePad();

private:
    bool FCapsByCaps = false;
    bool FMoved = false;
    // The key of a caption of the other case; "&" is shown doubled
    static String OtherCase(const String& Caption, bool Upper);
    TQlvGlassButton* Key(TWinControl* Parent, const String& Caption, int Tag);
};

// The framework's on-screen keyboard pads, each made on first use and kept for the process.
extern TFrmAlphaKeys* FrmAlphaKeys;
extern TFrmAlphaKeys* FrmNumPad;
extern TFrmAlphaKeys* FrmSearchPad;
// The temporary edit of the running Execute, or nil.
extern TQlvActiveEdit* NumPadActiveEdit;
// Pale green of a pad's temporary edit and of the highlighted search target: RGB(124, 194, 128).
constexpr TColor AlphaKeysHighlight = 0x80C27C;

// Where a form of the given size goes, centred horizontally on a reference (screen left L, width W), held
// inside the screen width.
int AlphaKeysCentreOn(int L, int W, int FormWidth, int ScreenWidth);
