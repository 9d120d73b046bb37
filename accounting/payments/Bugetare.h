#pragma once
// "Bugete an lucru": the yearly budget lines of an analysis project's nodes, one amount per month. A change of
// a line is carried into the same line of every ancestor node, so that a parent's budget stays the sum of its
// children's; the server reads and writes the budgets through the session's TMP_BugetAnaliza.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/Bcd.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TDBTree;
class TField;
class TMemTable;
class TPanel;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvTreeView;
class TTreeNode;

class TFrmBugete : public TQlvDBEditForm
{
public:
    explicit TFrmBugete(TComponent *AOwner);
    ~TFrmBugete() override;
    String ClassName() const override { return "TFrmBugete"; }

    TQlvTreeView *tvAnaliza = nullptr;
    TQlvDBLookup *BAnaliza = nullptr, *BMoneda = nullptr;
    TQlvDBActiveEdit *eLuna1 = nullptr, *eLuna2 = nullptr, *eAn = nullptr;
    TQlvDBActiveRadioGroup *rgTipBugetare = nullptr;
    TQlvGlassButton *BPrel = nullptr, *BSave = nullptr, *BIesire = nullptr;
    TQlvDBGrid *gBuget = nullptr;
    TPanel *PBott = nullptr, *PGreen = nullptr, *PRed = nullptr, *PGreenSel = nullptr, *PRedSel = nullptr;
    TDataSource *DSBuget = nullptr, *DSManevra = nullptr;
    TQlvDBDataConnection *DCAnaliza = nullptr;

    std::unique_ptr<TQlvDBSQLTable> AnalizaNod, BugetTable;
    std::unique_ptr<TMemTable> BugetTableClone, TManevra;
    std::unique_ptr<TDBTree> DataTree;
    bool Modificat = false;

    // The kind the server loads and saves with: 9 for a project of another kind than 0, else the chosen one.
    int TipCurent() const;
    // "Preluare bugete", "Salvare bugete" and a month's title button.
    void BPrelClick();
    void BSaveClick();
    void PropagareButtonClick(int Luna);
    // The node whose lines the grid shows (0: none).
    int64_t NodSelectat() const;
    void SelecteazaNod(int64_t Cod);
    // Asks before unsaved changes are dropped; true when they may go.
    bool PoateRenunta();
    bool CloseQuery() override;
    // The parameters row changed: a project or a kind chosen.
    void ManevraDataChange(TField *Field);
    // A monthly amount of the current line edited.
    void BugetDataChange(TField *Field);

protected:
    void DoShow() override;
    void Resize() override;

private:
    void GolesteTabele(bool CuBugete);
    void IncarcaProiect();
    void InitTree();
    void SetCaptionsAndSort();
    void AplicaFiltruNod();
    void ScoateFiltruNod();
    void LinieCurenta();
    // Bn and Total of the lines above the clone's current one decreased by Dif, as far as the tree goes.
    void PropagaDif(int Luna, const TBcd &Dif);
    void SolveNod(int Luna, int64_t Nod, int64_t Centru, int64_t Element);
    void EgaleInViitor(int Luna, int64_t Nod, int64_t Centru, int64_t Element);
    bool GasesteLinie(TMemTable *c, int64_t Nod, int64_t Centru, int64_t Element);
    int M(const char *Camp) const;
    void ScrieModificari();
    bool FInDataChange = false, FInManevra = false;
    int64_t FProiectIncarcat = -1;
};

extern TFrmBugete *FrmBugete;

// Opens the budgets window modally for the project Cod (0: to be chosen), the year and the months given, for a
// user with the right "BUGETAREPROIANALIZA".
void DoBugetareAnaliza(int64_t Cod, int An, int Luna1, int Luna2);
