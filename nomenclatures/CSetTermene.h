#pragma once
// The payment terms editor: edits the terms of one obligation element in place, keeps each term's date and
// days, amount and percent consistent, and copies every change to the term's obligation. Opened modally for the
// user or used hidden to rebuild the terms from a list of percentages.

#include "framework/controls/QlvForms.h"
#include "nomenclatures/ObligPIFElement.h"

#include <functional>
#include <utility>

class TDataSet;
class TDataSource;
class TQlvDBGrid;
class TQlvDBDataConnection;
class TField;
class TQlvGlassButton;
class TPopupMenu;
class TMenuItem;

// The payment types offered ("code==name"): all of them, or for a partner with allowed modes the undefined one,
// those modes and the penalties.
std::vector<String> ListaTipPlata(int ModPlataPart);
// The largest number of monthly instalments an amount may be split into.
int MaxRate(double Suma);

class TESetTermene : public TQlvTitleForm
{
public:
    TESetTermene(TObligPIFElement *Element, TComponent *AOwner);
    ~TESetTermene() override;

    TObligPIFElement *ElementOblig = nullptr;
    TDateTime FOldTermen;
    bool AreOldTermen = false;
    bool Modificari = false, FromRate = false, fSkipValidareProcent = false, flgFromValoare = false,
         flgFromProcent = false;
    TQlvSQLConnection *FConnection = nullptr;
    // "Zile|TipPlata|CodCentru|CodAnalizaNod" and the percent of each term.
    std::vector<std::pair<String, double>> ListaTermene;

    TQlvDBGrid *GridTermene = nullptr;
    // the cost-centre and analysis-node lookups of the grid
    TQlvDBDataConnection *DSCentre = nullptr, *DSNod = nullptr;
    TDataSource *DSTermene = nullptr;
    TQlvGlassButton *BPlus = nullptr, *BMinus = nullptr;
    TPopupMenu *PMTermene = nullptr;
    TMenuItem *MIRate = nullptr, *MIStergeTot = nullptr;

    void HandleDatasetsEvents();
    void ResetDatasetsEvents();
    void DoRepartizareFromLista();

    // The editor's steps, reachable for the element and the menu.
    void Arata();
    void TermenNou(TDataSet *DataSet);
    void InainteDeInserare(TDataSet *DataSet);
    void InainteDeStergere(TDataSet *DataSet);
    void DupaMutare(TDataSet *DataSet);
    void SchimbareCamp(TField *Field);
    void Adauga();
    void Sterge();
    void StergeToate();
    // The current term split into n monthly instalments.
    void GenereazaRate(int n);
    bool RateActive() const;
    // The closing checks; true when the editor may close.
    bool PoateInchide();

private:
    void SeteazaReadOnlyTermen(bool ro);
    void LegaLookupuri();
    void Copiaza(std::initializer_list<int> Pozitii);
    std::function<void(TDataSet *)> InitOnNewRecord, InitBeforeInsert, InitBeforeDelete, InitAfterScroll;
    bool FHandlers = false;
};

extern TESetTermene *ESetTermene;
