#pragma once
// "Incoerente import": the problems met while importing a production structure, listed over the importer's table
// (Linie, Mesaj, Cod, Cant) and saved, one line per problem, to a text file.

#include "framework/controls/QlvForms.h"

class TDataSet;
class TDataSource;
class TStrings;
class TPanel;
class TQlvDBGrid;
class TQlvGlassButton;

class TIncoerenteFrm : public TQlvTitleForm
{
public:
    TIncoerenteFrm(TComponent *AOwner, TDataSet *aIncoerente);
    String ClassName() const override { return "TIncoerenteFrm"; }

    TDataSet *Incoerente = nullptr;
    TDataSource *DSIncoerente = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TPanel *PJos = nullptr;
    TQlvGlassButton *BOk = nullptr, *BSalvare = nullptr;

    // Each problem as "Cod - Cant - Linie - Mesaj", one a line.
    void Linii(TStrings &Linii) const;
    // Asks for a text file (starting in the user's list-export folder) and writes the problems there; false when
    // the user gave up.
    bool SalveazaErori();

protected:
    void DoShow() override;
    void Resize() override;
};
