#pragma once
// The window of a detailed view: a browse window of a nomenclature or a document list, docked into a control
// (a main window registers it as a child) or shown modally across the screen; add, details, delete, a
// navigator and a change-log button, up to three special buttons of other modules, maximise and restore.

#include "framework/grids/QlvDBSearchBaseForm.h"

class TPanel;
class TLabel;
class TPopupMenu;
class TMenuItem;
class TQlvStringGrid;
class TQlvGlassButton;
class TQlvTitleMovePanel;
class TCheckBox;

using TBeforeLog = std::function<void(int &ColCodunic)>;

class TQlvMainWnd;

class TQlvSFormExt : public TQlvDBSearchBaseForm
{
public:
    explicit TQlvSFormExt(TComponent *AOwner);
    ~TQlvSFormExt() override;

    int ShowForm(TComponent *Control, int NewWidth, int NewHeight) override;
    void MakeSpecialBtn(int Ind, const String &aHint, TNotifyEvent aClickProcedure, bool Menu, TQlvButtonKind BtnKind,
                        int Glyphs);
    void BlockControls() override;
    void DisableButtons() override;
    void EnableButtons() override;
    void SetEditPos() override;
    void MultiCaption() override {}
    void AddCustomizers() override;
    void ApplyDesign();
    bool IsExtended() const override { return true; }
    bool DeleteEnabled() const override;

    virtual void InternalGridMouseup(TMouseButton, TShiftState, int, int) {}
    virtual void InternalBClose() { Close(); }
    virtual void InternalGridDblClickInPoint(TPoint Point);
    virtual void InternalGridKeyPress(char16_t &Key);

    void BAdaugClick();
    void BEditClick();
    void BDeleteClick();
    void FilterModes();
    void BFilterClick();
    void ApplyFilterRow();
    // The grid's filtering: on the server for a server-filtered view, else the grid filters in memory
    void GridDoFiltrare(bool &SQLFiltering);
    // A button's click in a running test recording: the grid's keys, then the click
    void SolveWiz(TQlvGlassButton *B, bool isEdit);
    void Maximise();
    void Restore();

    bool FModalShow = false;
    // shown inside a control, without waiting: the window frees itself and its view's dataset on close
    bool FDocked = false;
    // The main window it is a child of, when docked in one
    TQlvMainWnd *FMainWnd = nullptr;
    bool FIsRuntime = false;
    bool DropConfig = false;
    TColor FilterColor = TColor(0x00B3CDD0);
    String FldZero;
    bool PGTester = false;
    TBeforeLog BeforeLog;
    bool FMaximized = false, FMinimized = false;

    TPanel *PMain, *Panel2, *Toolbar, *PFilter, *PSpeedBtn, *PGrid, *PLeft, *PTester;
    TQlvTitleMovePanel *PTitle;
    TQlvGlassButton *BMin, *BMAx, *BClose, *BAdaug, *BEdit, *BLog, *BNav, *BDelete, *BSpecial1, *BSpecial2, *BSpecial3;
    TQlvGlassButton *BTestViews, *btnColoaneSuplimentareView, *BMark, *BUnmark, *BFindText, *BFindTextNext,
        *BTouchScreen, *BSearch, *BFilter;
    TCheckBox *BQA;
    TLabel *LAll;
    TQlvStringGrid *GFilter;
    TQlvDBSearchGrid *Grid;
    TPopupMenu *PopupMenu1;
    TMenuItem *Adaug1, *Detalii1, *NAvigator1, *Log1, *Cautare1, *Sterg1, *Anulare1, *Aratacoloane1,
        *Importconfigurari1, *Resetconfigurari1, *Iesire1;

    void ReadChild() override;
    void WriteChild() override;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void Resize() override;

private:
    void BuildLayout();
    void RecordChange();
    bool DeleteAllowed(bool ChangesAllowed) const;
    void GridCreateFiltered();
};

TQlvSFormExt *CreateExtendedSearchForm(const String &Name);
