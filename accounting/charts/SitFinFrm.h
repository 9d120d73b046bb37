#pragma once
// The edit form of one financial statement definition: header, columns, lines with their budgets, correlations
// of both levels and the function cells, all in the working tables of TSitFinDB; the spreadsheet imports into it
// and its export as an archive (SitFinFrmImport.cpp).

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TMemTable;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBGrid;
class TQlvGlassButton;
class TTabSheet;
class TStringList;

// One row of a lines or budgeted-values import.
struct TRecImpLinii
{
    String Denumire, Obs, Tip, TipConta, Corelatie;
    double Val = 0;
};
struct TRecImpBuget
{
    int64_t Rnd = 0;
    int32_t An = 0, Luna = 0;
    double Valoare = 0;
};

class TFrmSitFin : public TQlvDBEditForm
{
public:
    explicit TFrmSitFin(TComponent *AOwner);
    ~TFrmSitFin() override;
    String ClassName() const override { return "TFrmSitFin"; }

    // ---- state ----
    std::unique_ptr<TMemTable> RelTable;
    bool Normalizare = false;
    uint8_t OldTipLinie = 0;

    // ---- controls ----
    TPanel *PTop = nullptr, *PTipPlan = nullptr, *PBugete = nullptr;
    TQlvDBActiveEdit *eDenumire = nullptr, *eCodF = nullptr, *eSectiune = nullptr;
    TQlvDBActiveCheckBox *chkPeLuni = nullptr;
    TQlvDBActiveRadioGroup *QlvDBActiveRadioGroup1 = nullptr;
    TQlvGlassButton *QlvNiceButton16 = nullptr;
    TPopupMenu *PopupLink = nullptr, *PopUpAdd = nullptr;
    TMenuItem *ExportSitFin = nullptr, *TabeleQuelvar1 = nullptr, *ImportXLS = nullptr, *ImportValXLS = nullptr;
    TPageControl *tabSitFin = nullptr;
    TTabSheet *pColoane = nullptr, *pLinii = nullptr, *pCorelatii1 = nullptr, *pCorelatii2 = nullptr, *pDesc = nullptr;
    TQlvDBGrid *grdColoane = nullptr, *grdLinii = nullptr, *grdCorelatii1 = nullptr, *grdCorelatii2 = nullptr,
               *grdAlte = nullptr, *grdBuget = nullptr;
    TDataSource *DSSitFinCol = nullptr, *DSSitFinLin = nullptr, *DSCondCor1 = nullptr, *DSCorelat1 = nullptr,
                *DSCorelat2 = nullptr, *DSSitFinAlte = nullptr, *DSSitFinBuget = nullptr;
    TQlvGlassButton *bAddCol = nullptr, *bDelCol = nullptr, *bAddLin = nullptr, *bDelLin = nullptr,
                    *BAddSpec = nullptr, *bInsert = nullptr, *bAddCor1 = nullptr, *bDelCor1 = nullptr,
                    *bAddCor2 = nullptr, *bDelCor2 = nullptr, *bAddAlte = nullptr, *bDelAlte = nullptr,
                    *bAddBuget = nullptr, *bDelBuget = nullptr, *bImpBugete = nullptr;

    // ---- life cycle ----
    void QlvDBEditFormCreate();
    void QlvDBEditFormShow();
    void QlvDBEditFormResize();
    void tabSitFinChange();

    // ---- columns ----
    void bAddColClick();
    void bDelColClick();
    void grdColoaneEditButtonClick();
    void grdColoaneKeyPress(char16_t &Key);
    void DSSitFinColDataChange(TField *Field);
    void DSSitFinColRecordChanged();
    // The template chooser; on a choice the templates table stands on the chosen template.
    bool CereSablonDeColoana(int DefaultCod, TControl *Sender);

    // ---- lines ----
    void bAddLinClick();
    void bInsertClick();
    void bDelLinClick();
    void grdLiniiEditButtonClick();
    int CereTipLinie(int Curent);
    int CereTipConta(int Curent);
    // Checks of a changed line field before it is stored; raises Abort to refuse it.
    void ValideazaLinie(TField *Field);
    void DSSitFinLinDataChange(TField *Field);
    bool TestTotal(const String &Text);
    void DSSitFinLinRecordChanged();
    void BaseDSDataChange(TField *Field);
    void BaseDSStateChange();
    static String NormalizareExpresie(const String &Text);

    // ---- correlations, budgets, other rows ----
    void bAddCor1Click();
    void bDelCor1Click();
    void grdCorelatii1EditButtonClick();
    void PreiaRelatie();
    void AfterSetRelatie(TDataSet *DataSet);
    void DSCorelat1DataChange(TField *Field);
    void grdCorelatii1KeyPress(char16_t &Key);
    void bAddCor2Click();
    void bDelCor2Click();
    void grdCorelatii2EditButtonClick();
    void OnSelectSitFin(TDataSet *DataSet, bool &CanChoose);
    void DCSitFinConnect();
    void DSCorelat2DataChange(TField *Field);
    void grdCorelatii2KeyPress(char16_t &Key);
    void bAddBugetClick();
    void bDelBugetClick();
    void SetNext();
    void bAddAlteClick();
    void bDelAlteClick();
    void grdAlteEditButtonClick();
    int AlegeRand();
    int AlegeColoana();

    // ---- imports (spreadsheets) ----
    void ImportXLSClick();
    void ImportValXLSClick();
    void bImpBugeteClick();
    void ImportaLiniiXLS();
    void ImportaValXLS();
    void ImportaBugeteXLS();
    void RezolvaImport(const TRecImpLinii &Rec, int64_t Rnd, TStringList *Mesaje);
    void RezolvaImportVal(const TRecImpLinii &Rec, int64_t Rnd, TStringList *Mesaje);
    void RezolvaImportBuget(const TRecImpBuget &Rec, TStringList *Mesaje);

    // ---- export of the definition ----
    void ExportSitFinClick();
    bool ExportDataSets();
    bool ArchiveData(const String &Folder, const String &Arhiva);
    void DelFiles(const String &Folder);
    void TabeleQuelvar1Click();

protected:
    void DoShow() override;
    void Resize() override;

private:
    void Construieste();
    void LeagaCampuri();
    void DezleagaCampuri();
    int Alege(const std::vector<std::pair<String, int>> &Itemi, int Curent, TControl *Sub, const String &Titlu);
    bool FEditExpresie = false;
    bool FModulAlocat = false;
    bool FStareLegata = false;
    std::function<void(TObject *, TQlvDBNetState, TQlvDBNetState)> FStareVeche;
    TDataSet *FVedereSitFin = nullptr;
};

// The statement definition module's table of statements opened in the definition form over statement Cod, modal.
void EditeazaDefinitiaSitFin(int32_t Cod, bool IFRS, TComponent *AlignForm);
