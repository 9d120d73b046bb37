#pragma once
// The distribution of an expertise line's value over the nodes of an analysis project, down to the deepest level
// the element follows there: a node chosen in the tree shares the value with its siblings; an automatic run takes
// the node the known codes point at.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TDBTree;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvTreeView;
class TValoriColl;
struct TJurnRec;

// A node's name: its descriptor value, the project's name for the root.
String GetDenNod(int64_t Cod);

// One result line: a node and its share.
struct TNodProcent
{
    int64_t Nod = 0;
    double Procent = 0, Valoare = 0;
};

class TESelNodAnaliza : public TQlvDBEditForm
{
public:
    TESelNodAnaliza(int64_t aCodAnaliza, int64_t aCodElement, int64_t aCodAnalizaNod);
    ~TESelNodAnaliza() override;
    String ClassName() const override { return "TESelNodAnaliza"; }

    int64_t CodAnaliza = 0, CodElement = 0, CodAnalizaNod = 0;
    double Valoare = 0, RestProcent = 0, RestValoare = 0;
    bool SkipDataCh = false, Automat = false;
    int32_t MaxNod = 0, TipDesc = 0;
    String sTipDesc;
    const TValoriColl *ValColl = nullptr;
    int64_t CodCont = 0, CodAsociat = 0;
    int32_t TipAsoc = 0;

    std::unique_ptr<TQlvDBSQLTable> AnalizaNod, Procente;
    std::unique_ptr<TMemTable> AnalizaNodClone, ProcenteClone;
    std::unique_ptr<TDBTree> DataTree;
    TQlvTreeView *tvAnaliza = nullptr;
    TQlvDBGrid *GProc = nullptr;
    TDataSource *DSProc = nullptr;
    TLabel *LValoare = nullptr, *LRest = nullptr, *LRestProc = nullptr, *LAnal = nullptr;
    TPanel *PCont = nullptr, *PElem = nullptr, *PDesc = nullptr;
    TQlvGlassButton *BDelAll = nullptr, *BClose = nullptr, *BCancel = nullptr, *BStop = nullptr, *BSablon = nullptr,
                    *BDinFacturi = nullptr;
    // The templates of the selected node's descriptor.
    TQlvDBDataConnection *dcSablon = nullptr;
    int64_t CodSablon = 0;

    // 1 lines produced, 0 a project without nodes, else the dialog's result (2 cancel, 3 stop).
    int DoSelectNodAnaliza(bool aAutomat, const TValoriColl *AutoVal, int64_t aCodCont, int64_t aCodAsociat,
                           int32_t aTip, std::vector<TNodProcent> &ProcenteNOD);
    // Positions Set on the row of column = Cod (of level type Tip when given), asking when several match.
    bool LocateNod(const String &Tip, TDataSet *Set, const String &Coloana, int64_t Cod);
    // The node the known codes lead to from Parinte down; CodAnalizaNod takes it (0 when none).
    bool GetNodDefault(int64_t Parinte);
    // The rows offered: the node's siblings with the node at 100 % (0: the project's nodes, all at 0).
    void SchimbaNod(int64_t Nod);
    void ProcenteDataChange(TField *Field);
    // The rows with a share.
    std::vector<TNodProcent> Alese();
    // The dialog closes on OK only with a rest under 0.1.
    bool PoateInchide();
    // A template's lines onto the nodes of their values (all the project's nodes offered, the others at 0).
    void AplicaSablon(int64_t Sablon);
    // "Alege sablon de repartizare pe noduri": a template of the selected node's descriptor, then applied.
    void BSablonClick();
    // "Conform facturilor": the element's invoice records onto their nodes; "Sablon Mifix": the fixed asset's
    // template lines, each its share of the value on the node of its associated code.
    void DinFacturi();
    // The invoice records or the fixed asset's template lines the dialog was given (none without).
    const std::vector<TJurnRec> *Jurnal() const;
    // The node selected in the tree (0: none).
    int64_t NodSelectat() const;
    void SelecteazaNod(int64_t Cod);

protected:
    void DoShow() override;

private:
    void Totaluri(double &Valori, double &Procente);
    void ArataRest();
};
