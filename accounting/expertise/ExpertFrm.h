#pragma once
// The expertise window: the journal records of the expertised document, for the current record the lines of its
// debit and credit sides with the value each side has still to distribute and its state, the distribution
// commands (over elements, then descriptor values, then project nodes), and a page with every line of the
// expertise and the records not yet distributed.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"
#include "session/cContCon.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TMemTable;
class TPageControl;
class TPanel;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvStringGrid;
class TSplitter;
class TStringList;
class TTabSheet;

// The states of a journal record and of each of its sides.
extern const char *const Stari[3];
// A side's state from its value and rest, both compared at 2 decimals: 1 distributed, 0 untouched, 2 partly.
int StareParte(double Valoare, double Rest);
// The record's state from its sides' states.
int StareJurnal(int Stare0, int Stare1);
// Valoare split by percentages, each share at the amount column's 2 decimals. When the percentages make 100 the
// last share that is not 0 takes what the others leave, so that the shares add up to Valoare exactly.
std::vector<double> ImparteValoare(double Valoare, const std::vector<double> &Procente);

// An element a side's value goes to, handed between the window and the element dialog.
struct TElemRec
{
    int64_t CodElem = 0, CodDesc = 0, CodCont = 0, CodNod = 0;
    String Den;
    double Valoare = 0;
};

// The known codes of the current journal record by analysis type ("2" account, "70" subunit, "86" management
// unit, "87" cost centre, "999" node ...), several per type, in the order they came.
class TValoriColl
{
public:
    void Clear()
    {
        FCoduri.clear();
        Jurn.clear();
        Mifix.clear();
    }
    // A code is kept only when greater than 0.
    void Add(const String &Tip, int64_t Cod);
    std::vector<int64_t> Coduri(const String &Tip) const;
    // The first code of a type, or 0.
    int64_t Cod(const String &Tip) const;
    // The journal records of the documents a treasury record settles ("JURN"), each with the element it was
    // attributed to in Cod.
    std::vector<TJurnRec> Jurn;
    // A fixed asset's template lines ("MIFIX"): the value in Cod, its descriptor type in TipD, its associated
    // code in CodD and the percentage in Valoare.
    std::vector<TJurnRec> Mifix;

private:
    std::vector<std::pair<String, int64_t>> FCoduri;
};

class TFrmExpert : public TQlvDBEditForm
{
public:
    explicit TFrmExpert(TComponent *AOwner);
    ~TFrmExpert() override;
    String ClassName() const override { return "TFrmExpert"; }

    TQlvDBDataConnection *DCAnal = nullptr, *DCElem = nullptr, *DCElemAll = nullptr, *DCNCont = nullptr;
    TPanel *PTop = nullptr, *PAnaliza = nullptr, *PControl = nullptr, *PJurn = nullptr, *PDocGrid = nullptr,
           *PGridSec = nullptr, *PBottAll = nullptr, *Panel8 = nullptr, *PPar = nullptr, *PParSel = nullptr,
           *PImpar = nullptr, *PImparSel = nullptr;
    TQlvDBLookup *BAnaliza = nullptr;
    TQlvGlassButton *BAutoD_C = nullptr, *QlvDBTouchButton1 = nullptr, *QlvDBTouchButton2 = nullptr,
                    *btCArtDel = nullptr, *BExpAllDel = nullptr, *BQuelvar = nullptr;
    TLabel *Desc = nullptr, *DBText1 = nullptr, *DBText2 = nullptr, *LTotal = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TPageControl *Tab = nullptr;
    TTabSheet *Analiza = nullptr, *Rezultat = nullptr;
    TQlvDBGrid *GJurn = nullptr, *gExpert = nullptr, *gJurnRest = nullptr, *gExpertAll = nullptr;
    TQlvStringGrid *GFilter = nullptr, *GFilterP = nullptr;
    TDataSource *DSJurn = nullptr, *DsExpert = nullptr, *DSJurnRest = nullptr, *DSExpertAll = nullptr;
    TSplitter *spDocGrid = nullptr, *spGridSec = nullptr;

    std::unique_ptr<TQlvDBSQLTable> VJ, MasterVal;
    std::unique_ptr<TMemTable> ViewJurnal, ViewJurnalClone;
    int64_t LastCodDocBuffer = -1, LastTipDocBuffer = -1;
    TValoriColl ValoriColl;
    bool SkipFilter = false, SkipDataChange = false;
    int64_t CodNod = 0, OldAnaliza = 0;
    // The line counter of the side being written.
    int32_t IndexLocal = 0;

    // The journal of the expertised document with each record's rests and states.
    void GetJurnal(int64_t CodDoc, int64_t TipDoc, int32_t An, int32_t Luna);
    // The lines of the current journal record.
    void Filtreaza();
    // The state of a record's sides and of the record after its rests changed.
    void Recalculeaza(TDataSet *J);
    // Deletes the current line of the lines grid, its value back into the side's rest when it has an element.
    void StergeExpert1();
    // Deletes the current line of the summary grid, its value back into its record's rest.
    void StergeExpertAll();
    void RepuneValoare();
    void TabChange();
    void BAnalizaClick();
    void BAnalizaComeback();
    void DsExpertDataChange(TField *Field);
    // The background of a cell of the journal, lines or summary grid on its current row; clNone: unchanged.
    TColor CuloareCelula(TQlvDBGrid *Grid, const String &NumeCamp, bool Selectat) const;
    // The face painted on a button cell of the journal or lines grid; -1: none.
    int FataButon(TQlvDBGrid *Grid, const String &NumeCamp) const;
    // The panels' heights kept with the window's settings.
    void ReadChild() override;
    void WriteChild() override;

    // The distribution commands.
    int DoElement(int Tip, bool Automat);
    // The current line's element chosen again and its value spread over the element's descriptor values; the
    // lines keep the line's links and number, the rests do not change.
    int DoElementX(int Tip, bool Automat);
    void BAutoD_CClick(int Tag);
    void GJurnEditButtonClick();
    // The buttons of the lines grid: a new line for the rest (CONT), the rest onto the line (!), the line over
    // the nodes (Ramura proiect).
    void gExpertEditButtonClick();
    // Splits the current line over the nodes the node dialog gives; its result (3: stop).
    int ChooseNod(bool Automat);
    // The line's account of its side chosen from the chart of accounts (the button of "Tip cont").
    void AlegeContul();
    // The current line split by the percentages at 2 decimals: the first share stays on it, the others are new
    // lines with its links; Completeaza writes what each share changes.
    void ImparteLiniaCurenta(const std::vector<double> &Procente, const std::function<void(size_t)> &Completeaza);
    void InitValoriDefault(int Tip);
    void InitMasterVal(int64_t CodDoc, int64_t TipDoc);
    // The journal records of the documents the treasury record's obligations settle, each row's share signed by
    // the side of the account and scaled to the row's amount (none without the two document grids).
    std::vector<TJurnRec> GetJurnalStins(int Tip, int64_t Cont, int64_t IndexLocal, const String &SimbolCont);
    // The template lines of a fixed asset's row of the working month (none without one).
    std::vector<TJurnRec> GetSablonMF(int64_t CodMifix);
    // The choices of the distribution dialogs, taken by a caller in their place: the elements chosen for a side,
    // the descriptor percentages of an element and the node percentages of a line (1 chosen, 3 stop). Without
    // the first two a side goes whole to its only element at 100 %; without the last the node dialog decides.
    std::function<bool(bool Automat, std::vector<TElemRec> &Elemente)> AlegeElemente;
    std::function<bool(bool Automat, const TElemRec &Element, std::vector<std::pair<int64_t, double>> &Procente)>
        AlegeDescriptori;
    std::function<int(bool Automat, std::vector<std::pair<int64_t, double>> &Procente)> AlegeNoduri;

protected:
    void DoShow() override;

private:
    void Creeaza();
    void CompleteazaDate();
    bool FiltreazaPe(TDataSet *J);
    void AtaseazaVederi();
    void ElibereazaVederi();
    void ScrieRest(int Tip, double Valoare);
    double Rest(int Tip) const;
    void ArataTotal();
    // The lines of one element over a side: from the descriptor percentages, then over the project's nodes.
    bool AlegeDinDescriptor(bool Automat, const TElemRec &Element, int Tip,
                            std::vector<std::pair<int64_t, double>> &Procente);
    void BagaExpertiza(int Tip, const TElemRec &Element, const std::vector<std::pair<int64_t, double>> &Descriptori);
    void BagaOLinie(int Tip, const TElemRec &Element, int64_t Descriptor, double Valoare, double Procent,
                    int64_t Nod);
    TDataSet *Linii() const;
    bool FAutomat = false;
    TDataSet *Antet() const;
};

// Makes the window the edit form of expertises (document type 11).
void InregistreazaExpert();
