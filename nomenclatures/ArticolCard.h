#pragma once
// What the articles data module needs of the article card that edits it: the default prices of the current
// object, the form's clone of the attribute rows, its grid of subunit defaults, the percentage prices and the
// export of the prices to the other subunits.

class TComponent;
class TDataSet;
class TMemTable;

class TArticolCard
{
public:
    virtual ~TArticolCard() = default;
    double PUDefaultLei = 0, PUDefaultValuta = 0;
    TMemTable *NArtAtrClone = nullptr; // owned by the form
    TComponent *gImplicite = nullptr;  // the grid over the subunit defaults
    // Recomputes the current object's price rows that are percentages of the default price (ListaAmb: the
    // packaging prices, or none).
    virtual void AplicaProcente(TDataSet *ListaAmb) = 0;
    // Exports the article's prices to the other subunits and reports the documents made.
    virtual void ExportPretAlteSubunit() = 0;
};
