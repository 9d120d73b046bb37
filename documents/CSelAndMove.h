#pragma once
// A small modal check list whose rows the user ticks and reorders by dragging; the ticked rows come back in
// their final order.

#include "framework/controls/QlvDBEditForm.h"

class TCheckBox;
class TCheckListBox;
class TPanel;
class TQlvGlassButton;
class TStringList;

class TESelAndMove : public TQlvDBEditForm
{
public:
    explicit TESelAndMove(TComponent *AOwner);

    TPanel *PTop = nullptr;
    TCheckBox *CToate = nullptr;
    TQlvGlassButton *btOK = nullptr, *BRefacere = nullptr;
    TCheckListBox *ListaOptiuni = nullptr;

    int32_t DragIndex = -1, DropIndex = -1;
    bool DragChecked = false;
    String DragItem;
    TObject *DragObj = nullptr;

    void CToateClick(TObject *Sender);
    void ListaOptiuniStartDrag(TObject *Sender);
    void ListaOptiuniDragOver(TObject *Sender, int X, int Y, bool &Accept);
    void ListaOptiuniDragDrop(TObject *Sender, TObject *Source, int X, int Y);
    void ListaOptiuniEndDrag(TObject *Sender);
    // The row under a point of the list, within 0 and Limit
    int RowAt(int Y, int Limit) const;
};

extern TESelAndMove *ESelAndMove;

// Optiuni: the options in order, each object a bool* telling whether it starts ticked. Selectate gets the
// ticked options joined by ";" (empty when none or on cancel); true when closed with OK.
bool DoSelAndMoveOptions(TStringList *Optiuni, const String &Caption, String &Selectate);
