#pragma once
// Optional items of an article: other articles sold with it, each with a quantity per unit, a standard flag, a
// price forced in lei, a remark and the partner location type it applies to. In article mode it keeps the list
// of the article being edited (imported from another article, exported to others); in document mode (Tag not 0)
// a document form shows an article's items and the user ticks the ones to add.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TLabel;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvGlassButton;
class TSelectArtObj;

class TEOptionale : public TQlvDBEditForm
{
public:
    explicit TEOptionale(TComponent *AOwner);
    ~TEOptionale() override;
    String ClassName() const override { return "TEOptionale"; }

    TQlvDBGrid *LGrid = nullptr;
    TDataSource *DSOpt = nullptr;
    TLabel *LArticol = nullptr;
    TQlvGlassButton *bExport = nullptr, *bAddArt = nullptr, *BDelArt = nullptr, *bImport = nullptr, *bOK = nullptr,
                    *bExit = nullptr;
    TQlvDBDataConnection *DCArtOpt = nullptr, *DCOptionale = nullptr, *DCTipLocatie = nullptr;
    bool FromDoc = false, MultiSelect = false;
    int64_t CurrentOpt = -1;
    int64_t CodOptionale = 0;

    // Document mode: the rows a document form prepared, in the editor's column order.
    void SetParams(TDataSet *DataSet);
    void QlvTitleFormShow();
    void LGridEditButtonClick(const String &Coloana);
    // The article search's choice for the current row; false when refused.
    bool OnSelectArtOpt(TDataSet *Ales);
    // One article of the multiple choice appended; false when refused.
    bool OnSelectArt(TDataSet *Ales);
    void bAddArtClick();
    void BDelArtClick();
    // Copies the items of CodOptionale (0: asks for the article) into the list.
    void OptionaleClick();
    void AdaugaLinie(TDataSet *Sursa);
    void ExportClick();
    void PropagaConfigurari();

protected:
    void DoShow() override;
    void Resize() override;

private:
    TDataSet *Date() const;
    bool Editabil() const;
    std::unique_ptr<TSelectArtObj> FSelArt;
};

extern TEOptionale *EOptionale;

// The choice of an article's optional items in a document: Optionale (the items, with their tick column) shown for
// the article Den; true when the user confirmed.
bool AlegeOptionaleDocument(TComponent *Owner, TDataSet *Optionale, const String &Den);
