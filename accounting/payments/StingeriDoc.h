#pragma once
// The documents that settle a document: for a document that created obligations, every treasury line,
// compensation, sales or receipt document, payment order and cheque drawer that settled (or is about to settle)
// them, with the document's total and the total settled; any of them opens in its own window.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TLabel;
class TPanel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvStringGrid;
class TRadioGroup;

// The list's text for the document c of type t (both numbers; anything else reads as 0).
String SqlStingeriDoc(const String &sTipDoc, const String &sCodDoc);

class TEStingeriDoc : public TQlvDBEditForm
{
public:
    explicit TEStingeriDoc(TComponent *AOwner);
    ~TEStingeriDoc() override;
    String ClassName() const override { return "TEStingeriDoc"; }

    // the search view of the window's own choice
    TDataSet *FView = nullptr;
    TQlvDBSQLTable *Lista = nullptr;
    String sCodDoc, sTipDoc;
    String sCodDocAutomat, sTipDocAutomat;
    int32_t TipDocEditat = 0;
    // when true, opening a listed document never changes the working month
    bool SkipSchimbareLuna = false;

    TRadioGroup *RTipDoc = nullptr;
    TQlvGlassButton *BDoc = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TQlvDBGrid *GLista = nullptr;
    TDataSource *DsStingeri = nullptr;
    TLabel *LValDoc = nullptr, *LValStinsa = nullptr;
    TPanel *PValDoc = nullptr, *PValStinsa = nullptr;
    TQlvGlassButton *BIesire = nullptr;

    void DoSelecteazaFromDoc();
    void SetValTot();
    // Opens the current listed document in its own window.
    void GListaEditButtonClick();
    void GListaRefreshButtonClick();
    // The window's own choice: the search of the kind the radio group names.
    void BDocClick();
    String GetCodDoc(TDataSet *DataSet) const;
    // The record chosen in the search: its settlements listed, taken only when there are some.
    bool AcceptaDoc(TDataSet *Ales);

protected:
    void DoShow() override;
    void Resize() override;

private:
    void SchimbaLuna(int32_t An, int32_t Luna);
    void DeschideDocument();
    void ChooseDoc();
};

extern TEStingeriDoc *EStingeriDoc;
