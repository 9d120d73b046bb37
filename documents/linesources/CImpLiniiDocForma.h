#pragma once
// The form in which the user decides how much of each candidate source line to take: the engine's working table
// with the quantities typed, selected or read from a spreadsheet; OK copies them into the destination document.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TImportLiniiDoc;
class TQlvActiveCheckBox;
class TQlvDBButton;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBTouchButton;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TQlvStringGrid;
class TStringList;

class TEImpLiniiDoc : public TQlvDBEditForm
{
public:
    explicit TEImpLiniiDoc(TComponent *AOwner);
    ~TEImpLiniiDoc() override;
    String ClassName() const override { return "TEImpLiniiDoc"; }

    TQlvPaintedPanel *Panel4 = nullptr, *Panel1 = nullptr, *Panel6 = nullptr, *PPreturi = nullptr;
    TQlvDBTouchButton *bAcum = nullptr, *QlvDBTouchButton1 = nullptr;
    TQlvGlassButton *BImportXLS = nullptr;
    TQlvActiveCheckBox *CPreturi = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TQlvDBGrid *GridLiniiDoc = nullptr;
    TQlvDBDataSource *DsLiniiDoc = nullptr;
    TQlvDBButton *bAddArt = nullptr, *BDelArt = nullptr;

    TImportLiniiDoc *ImpObj = nullptr; // not owned

    // Lets the user choose a source document (the choice fills the working table); true when one was chosen.
    bool DocSelected();

    void bAddArtClick();
    void BDelArtClick();
    void BImportXLSClick();
    void GridLiniiDocDblClick();
    void GridLiniiDocColumns5TitleButtonClick();
    void GridLiniiDocColumns6TitleButtonClick();
    void DsLiniiDocDataChange(TField *Field);
    void DsLiniiDocRecordChanged();
    // The colour of a row: light pink when other documents already took its line.
    TColor CuloareRand() const;

    // Places the quantities of a spreadsheet over the offered lines (the layout file in the program's folder).
    void Importcantitatidinfisier(const String &Fisier);
    // Spreads a spreadsheet quantity of an article over the matching rows; what is left stays in Cant.
    void DoPreluareCantitate(int64_t CodObiect, double &Cant);
    // The article object of a spreadsheet identifier by the firm's key ("ImpDateCheieArt"); 0 when none.
    int64_t GetCodObiect(const String &IdArticol);
    // The quantities no row could take: article object code (as text) to quantity.
    std::unique_ptr<TStringList> ListNepreluate;
    std::vector<double> CantNepreluate;
    // The lines of the "Cantitati nepreluate " window, one per article not placed whole.
    std::vector<String> LiniiNepreluate() const;
    // Shows the quantities not placed; tests replace it.
    std::function<void(const std::vector<String> &Linii)> Shownepreluate;

    double glb_PU = 0, glb_D1 = 0, glb_D2 = 0, glb_D3 = 0;
    String glb_NrDoc;

    bool CloseQuery() override;

protected:
    void DoShow() override;
};
