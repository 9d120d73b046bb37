#pragma once
// The dialog in which the dimensions D1 to D3 of one document line are typed, with the values accepted for the
// article listed beside each (NARTDIM), and the dependent quantity computed at once. The opener fills the working
// line through OnInitData and copies it back through OnSaveData; Enter or a double-click on a panel closes it with
// OK. Correlated rows of the article (Tip 1) narrow the D2 list to the picked D1 and the D3 list to both.

#include "framework/controls/QlvForms.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TQlvDBActiveEdit;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvGlassButton;
class TDataSource;
class TRelatieUMSpecObj;

class TFrmRelatieUMSpec : public TQlvTitleForm
{
public:
    explicit TFrmRelatieUMSpec(TComponent *AOwner);
    ~TFrmRelatieUMSpec() override;

    TNotifyEvent FOnInitData, FOnSaveData;
    std::unique_ptr<TRelatieUMSpecObj> UMSpecObj;
    std::array<std::unique_ptr<TMemTable>, 3> DimTbl;
    // Which lists have values at all (whatever their filter).
    std::array<bool, 3> AreValori{};
    bool Cumulat = false, SkipChange = false;
    int64_t CodObiect = 0, Cod_UM = 0, Cod_UM1Sec = 0;
    String Den_UM, Den_UM1;
    int Rel = 0, RelX = 0;
    bool Skip = false, RODim = false;
    double Par = 0, D1 = 0, D2 = 0, D3 = 0, Cant = 0, Cant1 = 0, Coef = 1;
    bool D_uri_ReadOnly = false;
    std::unique_ptr<TMemTable> Manevra;
    TDataSet *StocTbl = nullptr;

    TPanel *PDen = nullptr, *P0 = nullptr, *P1 = nullptr, *p2 = nullptr, *p3 = nullptr, *p4 = nullptr, *P5 = nullptr,
           *P6 = nullptr, *PButoane = nullptr;
    TQlvDBActiveEdit *ECant0 = nullptr, *eCantS = nullptr, *eD1 = nullptr, *eD2 = nullptr, *eD3 = nullptr,
                     *eCantS1 = nullptr, *ECant1 = nullptr;
    TLabel *LUMx = nullptr, *LUM1 = nullptr, *LUM1X = nullptr, *lUM = nullptr;
    TQlvDBGrid *g1 = nullptr, *g2 = nullptr, *g3 = nullptr;
    TDataSource *DS1 = nullptr, *DS2 = nullptr, *DS3 = nullptr;
    TQlvDBDataSource *DSNIRStoc = nullptr;
    TQlvGlassButton *BOK = nullptr, *BIesire = nullptr;

    // The dialog's steps, reachable for the openers' tests.
    void FormShow();
    // The accepted values of the dimensions from the article's NARTDIM rows (filtered on Filtru).
    void GetRestrictii(TDataSet *NArtDim, const String &Filtru);
    void Sincronizare(int i);
    void DimAfterScroll(int i);
    void DSNIRStocDataChange(TField *Field);
    void FormClose();

private:
    TPanel *PanelCantitate(const char *Name, const String &Caption, const char *EditName, const String &Field,
                           TQlvDBActiveEdit *&Edit, const char *LabelName, TLabel *&Label);
    TPanel *PanelDimensiune(int i, TQlvDBActiveEdit *&Edit, TQlvDBGrid *&Grid, TDataSource *&DS);
    void AscundePanou(TPanel *P);
    void StivuiestePanouri();
    void CoefArticol();
    void DinCantitate();
    void DinCantitateSpecifica();
    void SeteazaReadOnly();
    void ScrieLinie(const char *Camp, double Valoare);
    TField *Camp(const char *Nume) const;
    void Titlu();
};

extern TFrmRelatieUMSpec *FrmRelatieUMSpec;

// The dialog for an article, with its opener's init and save events and the name shown (empty: none), held in
// FrmRelatieUMSpec while it runs; Pregateste sets what else the opener needs, Ruleaza shows it (unset: modally).
// Freed afterwards, pending window messages processed; true when it closed with OK.
bool ArataRelatieUMSpec(int64_t CodObiect, const String &Denumire, TNotifyEvent OnInit, TNotifyEvent OnSave,
                        const std::function<void(TFrmRelatieUMSpec *)> &Pregateste = {},
                        const std::function<bool(TFrmRelatieUMSpec *)> &Ruleaza = {});
