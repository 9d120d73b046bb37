#pragma once
// The visible-columns dialog: which columns of a grid show, in which order and in which column set, and the
// per-column settings the saved layout keeps (remark, title, format, bold, alignment, colours).

#include "framework/controls/QlvDBEditForm.h"

class TCheckListBox;
class TCheckBox;
class TEdit;
class TLabel;
class TMemo;
class TPanel;
class TQlvDBColumn;
class TQlvDBCustomGrid;
class TQlvGlassButton;

class TFrmSelCol : public TQlvDBEditForm
{
public:
    explicit TFrmSelCol(TComponent *AOwner);

    TPanel *PTop = nullptr, *PData = nullptr, *PBaza = nullptr, *PColors = nullptr, *PCBold = nullptr;
    TPanel *PPrincipale = nullptr, *PSecundare = nullptr, *PTertiare = nullptr;
    TPanel *CTitleColor = nullptr, *CColor = nullptr;
    TEdit *Cale = nullptr, *eTit = nullptr, *eFormat = nullptr;
    TLabel *LPath = nullptr, *LName = nullptr, *LColoana = nullptr;
    TMemo *MObs = nullptr;
    TCheckBox *TBold = nullptr, *CBold = nullptr, *TLeft = nullptr;
    TCheckListBox *Baza = nullptr, *Principale = nullptr, *Secundare = nullptr, *Tertiare = nullptr;
    TQlvGlassButton *btOK = nullptr, *CTitleColorOld = nullptr, *CColorOld = nullptr, *BReset = nullptr;

    TQlvDBColumn *ObsCol = nullptr, *DragCol = nullptr;
    int DragIndex = -1, DropIndex = -1;
    bool DragChecked = false;
    bool Slim = false;
    int WSuplim = 0;
    TQlvDBCustomGrid *Grid = nullptr;

    void QlvDBEditFormShow(TObject *Sender);
    void QlvTitleFormResize(TObject *Sender);
    void btOKClick(TObject *Sender);
    void BazaClick(TObject *Sender);
    void BazaStartDrag(TObject *Sender);
    void BazaDragOver(TObject *Sender, int X, int Y, bool &Accept);
    void BazaDragDrop(TObject *Sender, TObject *Source, int X, int Y);
    void BazaEndDrag(TObject *Sender);
    void MObsExit(TObject *Sender);
    void eTitExit(TObject *Sender);
    void eFormatExit(TObject *Sender);
    void CBoldExit(TObject *Sender);
    void TBoldExit(TObject *Sender);
    void TLeftExit(TObject *Sender);
    void CColorClick(TObject *Sender);
    void CTitleColorClick(TObject *Sender);
    void CColorOldClick(TObject *Sender);
    void CTitleColorOldClick(TObject *Sender);
    void BResetClick(TObject *Sender);

    // Moves the selected item of one list to position Pos of another (what a drag and drop does)
    void MoveItem(TCheckListBox *From, TCheckListBox *To, int Pos);

private:
    TCheckListBox *FDropTarget = nullptr;
    TCheckListBox *NewList(TPanel *Parent, const char *Name, TColor Color);
    TPanel *NewSetPanel(const char *Name, const char *Caption, TCheckListBox *&List, const char *ListName,
                        TColor Color);
    void ApplyList(TCheckListBox *List, int &j, bool Dynamic, bool Secondary, bool Tertiary, bool ChangeSets);
};

extern TFrmSelCol *FrmSelCol;

// Shows the dialog for the grid, modally; HideColors hides the colour and title-alignment controls.
void DoConfigCol(TQlvDBCustomGrid *aGrid, bool HideColors);
