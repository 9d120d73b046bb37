#pragma once
// The board's inspector: a small tool window that edits the current object, or every selected one at once,
// and aligns and spaces groups of objects.

#include "framework/controls/QlvForms.h"

#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TMemo;
class TPanel;
class TRadioGroup;
class TSpeedButton;
class TQlvGraph;

class TFrmActiveBrd : public TQlvTitleForm
{
public:
    explicit TFrmActiveBrd(TComponent *AOwner);

    void Init(TQlvGraph *aNod, std::vector<TQlvGraph *> *aColl);
    void ValueChanged(TObject *Sender);
    void SetValue(TObject *Sender, TQlvGraph *aNod);
    void SetPCountCaption(int Cate);
    // BMulti down (true) or BUnic down
    void SetMultiMode(bool Multi);
    bool MultiMode() const;
    // The action, text and command fields from the object
    void ShowActionOf(TQlvGraph *aNod);
    void MoveObj(int x, int y);
    void Increment(TEdit *E);
    void Decrement(TEdit *E);
    void BStClick(TObject *Sender);
    void beoClick(TObject *Sender);
    void bevClick(TObject *Sender);
    void BActClick(TObject *Sender);
    void BDelClick(TObject *Sender);
    void BFontClick(TObject *Sender);
    void eColorClick(TObject *Sender);
    void BCloseClick(TObject *Sender);
    void BComandaClick(TObject *Sender);

    bool DoUpdate = true;
    TQlvGraph *FirstSelected = nullptr;
    TQlvGraph *Nod = nullptr;
    std::vector<TQlvGraph *> *Coll = nullptr;

    TPanel *PTop, *PMidle, *PCount, *PBott, *PPos, *PAll, *PSystem;
    TEdit *eActiune, *eComanda, *eLeft, *eTop, *eWidth, *eHeight;
    TSpeedButton *BAct, *BDel, *BComanda;
    TMemo *eText;
    TButton *BFont;
    TRadioGroup *eAlign;
    TCheckBox *eUmbra, *eIs3D;
    TLabel *LCount;
    TSpeedButton *BUnic, *BMulti;
    TComboBox *eShape;
    TPanel *eColor;
    TPanel *Palette[9];
    TSpeedButton *BSt, *BDr, *BCo, *beo, *bsus, *bjos, *bcv, *bev;
    TSpeedButton *BClose;

private:
    void Space(bool Across);
    TEdit *NumberField(TPanel *Parent, const char *Name, const char *Caption, int Top);
};
