#pragma once
// The article and object chooser: an article, then one of its objects (tavNormal), or an object joined with its
// article (tavJoined), picked from the articles module's lists; the owner receives codes, units, payment days,
// price limits and whether the object is blocked on its document type.

#include "framework/data/QlvDBSQLProperty.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class TDataSet;
class TControl;
class TRichEdit;
class TStrings;
class TComponent;
class TQlvDBDataViewProps;
class TQlvDBDataViewInfo;
class TQlvTreeSForm;

enum TArtViewTip
{
    tavNormal,
    tavJoined
};

// Blocking codes: 1 everywhere, 2 on document types 1 to 10, 3 on 19 to 27, 4 everywhere but 50; others free.
bool ObiectBlocatPeTipDoc(int32_t Blocat, int32_t TipDoc);
// The packaging unit an object uses by default on a document type (NARTAMB), 0 when none.
int64_t GetUMAmbTipDoc(int64_t CodObiect, int32_t TipDoc);
// The Oracle text of the same lookup.
String SQL_UMAmbTipDoc_Oracle(int64_t CodObiect, int32_t TipDoc);

// The stock and last prices of an object shown in the information block.
struct TInfoPreturiObiect
{
    double Stoc = 0;         // over the user's management units
    double PretAchiz = 0;    // last purchase price
    double PretInreg = 0;    // last registered price
    double PretMax = 0;      // last maximum price
    double PretAchizVal = 0; // last purchase price in currency (when the firm reads it)
    String SimbolMoneda;     // of that currency
};
// Reads them from the server (the currency price only when the firm constant "UltPretValuta" is 1).
TInfoPreturiObiect CitesteInfoPreturi(int64_t CodObiect);
// Adds a line to an information block whose parts have their own colour, bold.
void ScrieLinieColorata(TRichEdit *Lista, std::initializer_list<std::pair<String, TColor>> Parti);
// Writes the block for the dataset's current row; the stock line only when CuStoc (the article search is
// shown). Prices masked when Masca. CustomInfo lines are "title|text".
void ScrieInfoStocArticol(TDataSet *DataSet, TRichEdit *Lista, const TInfoPreturiObiect &Preturi, bool CuStoc,
                          bool Masca, TStrings *CustomInfo);

// What the object generator form answers for an article: confirmed, and the object it made or chose.
struct TObiectGenerat
{
    bool Confirmat = false;
    bool ObiectNou = false;
    int64_t CodObiect = 0;
    String DenArticol;
};

class TSelectArtObj : public TObject
{
public:
    using TDataSetNotify = std::function<void(TDataSet *)>;

    // Takes a use of the articles module on the main connection and its lists.
    explicit TSelectArtObj(TArtViewTip TipView);
    ~TSelectArtObj() override;

    // Opens the class choice (FiltruClase) or the article search next to Control.
    void Execute(QChar Key, TControl *Control, bool FiltruClase, bool Multiselect, TDataSetNotify OnSelect);
    void CloseViewArt();

    TQlvDBEditMode EditMode() const { return FEditMode; }
    void SetEditMode(TQlvDBEditMode Value);
    void SaveEditMode();
    void RestoreEditMode();

    bool DoarFacturabile() const { return FDoarFacturabile; }
    bool DoarObiecteCuStoc() const { return FDoarObiecteCuStoc; }
    bool DoarCantaribile() const { return FDoarCantaribile; }
    bool DoarProduseProprii() const { return FDoarProduseProprii; }
    bool DoarServiciiPostVanz() const { return FDoarServiciiPostVanz; }
    bool DoarImbMF() const { return FDoarImbMF; }
    void SetDoarFacturabile(bool Value);
    void SetDoarObiecteCuStoc(bool Value);
    void SetDoarCantaribile(bool Value);
    void SetDoarProduseProprii(bool Value);
    void SetDoarServiciiPostVanz(bool Value);
    void SetDoarImbMF(bool Value);

    TQlvDBEditMode FSaveEM;
    QChar FKey;
    bool FMultiSelect = false;
    TDataSet *FViewClase = nullptr; // the class list, when classes are chosen from a list
    TDataSet *FViewClaseModul = nullptr; // the article classes module's list this chooser holds ("ClasePeView" 2)
    // The class tree window, when classes are chosen from a tree (made on first use)
    TQlvTreeSForm *TreeView();
    std::unique_ptr<TQlvTreeSForm> FTreeView;
    TDataSet *FViewArt = nullptr;   // the article (tavNormal) or joined (tavJoined) list
    TDataSet *FViewObj = nullptr;   // the objects of one article (tavNormal)
    TQlvDBDataViewProps *FClaseProps = nullptr, *FObjProps = nullptr, *FArtProps = nullptr;
    TControl *FControl = nullptr;
    TDataSetNotify FOnSelection;
    // The object generator form of the article catalogue, opened from the lists' object button (TFrmGenObiecte).
    std::function<TObiectGenerat(int64_t CodArticol)> GenObiecte;
    // The class and object checks of the joined pick: the tools' generic-object and location-class checks.
    std::function<bool(int64_t CodObiect)> EsteObiectGeneric;
    std::function<bool(int64_t CodLocatie, int64_t CodClasa, int64_t CodObiect)> ClasaObiectValidPeLocatie;
    std::function<bool(int64_t CodUM)> EsteUMCantaribila;
    // The user's dedicated classes; empty: those of the firm constants (none there: all).
    std::vector<int64_t> ClaseDedicate;

    TArtViewTip TipView() const { return FTipView; }
    int64_t FCurrentArt = 0, FCurrentObj = 0, FCurrentClasa = 0;
    int64_t FCodArticol = 0, FCodObiect = 0;
    int64_t FUMPrincipala = 0, FUMAmbalare = 0, FUMPreferata = 0, FUMCorelata = 0;
    int32_t FZilePlata = 0, FTipPretMax = 0;
    double FProcAdaosNir = 0, FPretMax = 0;
    String Alias_DenObiect = "DenObiect";
    String FDenArticol;
    int32_t FCantaribil = 0;
    double ParitateEkiv = 0;
    String DenEkiv;
    int64_t CodLocatie = 0;
    int32_t FRotunjire = 0;
    int32_t TipDoc = 0;
    bool ReadOnly = false, ValidareObiectGeneric = false, ValidareBlocate = false, inSelectArt = false;
    TDateTime DataReferinta;
    int32_t CodPart = 0, ClasaPart = 0;
    bool FromSelectAll = false;
    String CodExtern, CodIntern, CodExternArt;
    int32_t TipPrefixDenObiect = 0;
    String LinkPrefix;
    bool Blind = false;
    bool ObiectBlocat = false;

    // Choose events of the lists: Final tells the list whether to close.
    void ChooseArt(TDataSet *DataSet, bool &Final);
    void ChooseObj(TDataSet *DataSet, bool &Final);
    // False when the pick is refused (its reason was shown).
    bool ChooseObjArt(TDataSet *DataSet, bool &Final);
    void ChooseClasa(TDataSet *DataSet, bool &Final);
    // The lists' object button: the object generator for the row's article, then the list on its object.
    void CombineAttr(TDataSet *DataSet);
    // The object generator form on an article, shown modally: the object the user confirmed.
    static TObiectGenerat GenereazaObiect(int64_t CodArticol);
    // Search positioning.
    void ViewArtBeforeShowSearch(TObject *Sender, TDataSet *DataSet);
    void ViewObjBeforeShowSearch(TObject *Sender, TDataSet *DataSet);
    void ViewArtAfterFilterApplied(TDataSet *DataSet);
    void ViewObjAfterRecordAdded(TObject *Sender);
    void SetObjArtGridAtributes(TComponent *Grid, TDataSet *DataSet);

    // The stock and last-price block of the dataset's current row; prices masked when Blind or without the
    // right "ISTORICPRETURI". CustomInfo lines are "title|text".
    void GetInfoStocArticol(TDataSet *DataSet, TRichEdit *Lista, bool Blind, TStrings *CustomInfo);

    // The server's default object of FCodArticol, -1 when none.
    int64_t GetObiectImplicit(int64_t &aUMAmbalare, int32_t &aZilePlata, int32_t &aTipPretMax, double &aPretMax,
                              double &aProcAdaosNir, String &aCodExtern, String &aCodIntern, int32_t &aBlocat,
                              int32_t &aRotunjire);

private:
    // Handlers of the module's object lists saved at construction and put back at destruction.
    struct THandlere
    {
        TQlvDBDataViewInfo *Info = nullptr;
        std::function<void(TDataSet *, TComponent *, TDateTime, bool, bool, bool, bool, int, int)> OnInfo;
        std::function<void(TDataSet *)> OnObj;
        std::function<void(TObject *)> AfterRecordAdded;
    };
    THandlere FOldViewMicNartObj, FOldViewMic_Obj_Art;
    std::shared_ptr<TSelectArtObj *> FSelf; // what the shared lists' handlers reach this chooser through
    TArtViewTip FTipView;
    TQlvDBEditMode FEditMode;
    bool FDoarObiecteCuStoc = false, FDoarFacturabile = false, FDoarCantaribile = false, FDoarProduseProprii = false,
         FDoarServiciiPostVanz = false, FDoarImbMF = false;
    void ShowArtSearch();
    bool DinSelectAll() const;
    bool ClasaPermisa(int64_t Clasa) const;
};

// The article object chosen in the joined article search opened beside aControl as if Enter had been pressed;
// false (0 and an empty name) when none was chosen.
bool AlegeObiectDinCautare(TControl *aControl, int64_t &CodObiect, String &DenObiect);
