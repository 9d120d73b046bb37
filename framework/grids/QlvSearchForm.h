#pragma once
// The standard search window of a view: the view in a search grid under a filter row, with the choice of one
// or all records, add and details through the view's edit form, deletion, and the information panel of the
// current record; the size, the panel, the options and the grid's layout are kept per user and view.

#include "framework/grids/QlvDBSearchBaseForm.h"

class TPanel;
class TSpeedButton;
class TLabel;
class TCheckBox;
class TPopupMenu;
class TMenuItem;
class TSplitter;
class TTimer;
class TRichEdit;
class TDateTimePicker;
class TQlvStringGrid;
class TQlvGlassButton;
class TQlvActiveCheckBox;
class TQlvActiveCombo;
class TQlvTitleMovePanel;

// Set by the data input panel when the user cancels it: an automatic choice of all records stops.
extern bool SkipSelectAll;
// The firm's "ViewPopulat": a search started with an empty filter loads the view at once.
extern bool ViewPopulat;
// The grids of the search in progress and of the one before it.
extern TComponent *Qlv_PrevViewGrid;
extern TComponent *Qlv_LastViewGrid;

class TQlvSForm : public TQlvDBSearchBaseForm
{
public:
    explicit TQlvSForm(TComponent *AOwner);
    ~TQlvSForm() override;

    int ShowForm(TComponent *Control, int NewWidth, int NewHeight) override;
    void HideTitle();
    void DoSkipRaise(bool How) { SkipRaise = How; }
    void SetEditPos() override;
    void MultiCaption() override;
    void DisableButtons() override {}
    void EnableButtons() override;
    void AddCustomizers() override;
    void BlockControls() override;
    int TipDoc();

    // Filtering, choice of all and deletion
    void GridDoFiltrare(bool &SQLFiltering);
    void GridDoToate(bool &SQLFiltering, bool Mes);
    void DoFiltru(const String &F, const String &Col, const String &Cond);
    void ShowHideGFilter();
    void BFilterClick();
    void ApplyFilterRow();
    void SelectAll();

    // Information panel
    void ShowInfo(bool How);
    void DoOnInfo(bool aDetaliatStoc, bool aDetaliatRezervari, bool aDetaliuPrevizionat, bool aAlteSubunitati);
    int GetGestInfoStoc();
    int GetContInfoStoc();
    void SpeedBClick();
    void BTouchScreenClick(int Caz);

    void BAdaugClick();
    void BEditClick();
    // A system button's click in a running test recording: the current record's code, then the click
    void SolveWiz(TQlvGlassButton *B, bool isEdit = false);
    virtual void EditRecordMulti(int aHelpContext);
    virtual int64_t AddRecordMulti(int aHelpContext);
    // A document slot's button: the current document hides and the slot's document shows
    void SlotClick(int Slot);
    void BDeleteClick();
    // A double click on the logo: the application shuts down at once
    void StartShutDown();
    virtual void InternalGridKeyPress(char16_t &Key);
    virtual void InternalGridMouseup(TMouseButton, TShiftState, int, int) {}
    virtual void InternalBClose() {}
    virtual void InternalFormClose() {}
    virtual void InternalOnChoose();

    int FocusIndex = 0;
    int OldTop = 0, OldLeft = 0, SaveTop = -1, SaveLeft = -1;
    TColor FilterColor = TColor(0x00B3CDD0);
    TNotifyEvent OnSearch;
    bool UseDate = false, UseInfo = false, UseEkiv = false, UseArhivaDoc = false;
    bool DropConfig = false;
    bool NeedShowInfo = false;
    // tick (ms) of the last scroll of the view
    DWORD LastAfterScroll = 0;
    TControl *Btn[9] = {};
    bool IsEkivView = false;

    TPanel *Toolbar, *PDocs, *SiglaBlack100L;
    TPanel *P[8] = {};
    TSpeedButton *B[8] = {};
    TQlvGlassButton *BDelete, *BAdaug1, *BEdit1, *BClose1;
    TPanel *PTot, *PSys, *PFilter, *PSpeedBtn, *PFindText, *PScanare, *PGrid, *PInfo, *PTopInfo, *PDate;
    TQlvTitleMovePanel *PTitle;
    TQlvGlassButton *BarhivaDoc, *BPU, *BObj, *EkivB, *SpeedB, *BAdaug, *BEdit, *BClose;
    TQlvGlassButton *BFindText, *BFindTextNext, *BSelectAll, *BTouchScreen, *BSearch, *BFilter;
    TQlvGlassButton *btnColoaneSuplimentareView, *BTestViews, *BNesosite, *BPromise;
    TLabel *LAll;
    TCheckBox *CScanare;
    TQlvStringGrid *GFilter;
    TQlvDBSearchGrid *Grid;
    TSplitter *Splitter;
    TRichEdit *InfoText;
    TTimer *ShowInfoTimer;
    TQlvActiveCheckBox *DetaliatStoc, *DetaliatRezervari, *AlteSubunitati, *DetaliuPrevizionat;
    TQlvActiveCheckBox *CDoarGestiunea, *CDoarContul;
    TQlvActiveCombo *CmbDoarGestiunea, *CmbDoarContul;
    TDateTimePicker *XD;
    TPopupMenu *PopupMenu1;
    TMenuItem *Adaug1, *Detalii1, *Cautare1, *Aratacoloane1, *Importconfigurari1, *Resetconfigurari1, *N2,
        *Selecteazatoate1;

    void ReadChild() override;
    void WriteChild() override;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    bool CloseQuery() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void Resize() override;

private:
    void BuildLayout();
    void BuildDocumentsBar();
    void SetUpMultiDocuments();
    void ApplyDesign();
    void PrepareFilterRow();
    void ArangeForm();
    void ToolbarResize();
    void ShowCount();
    void SetFilterRowColor(TColor c);
    void FillInfo();
    void InfoTimerTick();
    void AfterScroll(TDataSet *DataSet);
    void ActiveControlFocus(TWinControl *c);
    void ReadSettings();
    void WriteSettings();
    void AddExtraColumns();
    void DropLocalFilter();
};

// Answers of the search windows for a view without a window class of its own.
TQlvDBSearchBaseForm *CreateStandardSearchForm(const String &ClassName, bool Detailed, bool NoTitle,
                                               const String &Name);
