#pragma once
// The article code picker: browses the CPV or the combined-nomenclature code list level by level, finds codes by
// prefix and returns a leaf code.

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <memory>

class TCanvas;
class TDataSet;
class TDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TEdit;
class TPanel;

class TESelCodArt : public TQlvTitleForm
{
public:
    explicit TESelCodArt(TComponent *AOwner);
    ~TESelCodArt() override;
    String ClassName() const override { return "TESelCodArt"; }

    // "CPV" (default) or "NC"; any other name is refused
    String Tbl = "CPV";
    String CodCurent;
    String CodParinte = "00000000";
    int32_t Nivel = 2, MinNivel = 2;
    std::unique_ptr<TQlvDBSQLTable> Buffer;
    TColor GridColor = TColor(0);

    TQlvDBGrid *Grid = nullptr;
    TDataSource *DS = nullptr;
    TEdit *EdCauta = nullptr;
    TPanel *PTitlu = nullptr;
    TQlvGlassButton *BUrmator = nullptr, *BPrecedent = nullptr, *BCauta = nullptr, *BOk = nullptr, *BCancel = nullptr;

    // Lists the children of CodParinte.
    void PopuleazaMan();
    // Finds CodCurent's level and parent (false when no code starts with it).
    bool IdentificareCod();
    void NivelUrmator();
    void NivelPrecedent();
    void Cauta(const String &Prefix);
    // Only a leaf is chosen: true and the picker closes with OK.
    bool Ok();
    void DubluClick();
    // A cell of the list: the level's background; a row that is not a leaf in the normal style, its code white.
    static void DeseneazaCelula(TDataSet *Rand, TCanvas *Canvas, int DataCol, TColor Fundal);

protected:
    void DoShow() override;

private:
    String Coloana() const;
    bool Frunza() const;
    void LaCod(const String &Cod, bool Prefix);
};
