#pragma once
// The article and object chooser: an article, then one of its objects (tavNormal), or an object joined with its
// article (tavJoined), picked from the articles module's lists; the owner receives codes, units, payment days,
// price limits and whether the object is blocked on its document type.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDataSet;
class TControl;
class TRichEdit;
class TStrings;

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

// The stock and last prices of an object, read by the price readers of the shared tools.
struct TInfoPreturiObiect
{
    double Stoc = 0;         // over the user's management units
    double PretAchiz = 0;    // last purchase price
    double PretInreg = 0;    // last registered price
    double PretMax = 0;      // last maximum price
    double PretAchizVal = 0; // last purchase price in currency (when the firm reads it)
    String SimbolMoneda;     // of that currency
};

class TSelectArtObj : public TObject
{
public:
    using TDataSetNotify = std::function<void(TDataSet *)>;

    explicit TSelectArtObj(TArtViewTip TipView);
    ~TSelectArtObj() override;

    // The module's lists: the article (or joined) view and the object view of one article.
    TDataSet *FViewArt = nullptr;
    TDataSet *FViewObj = nullptr;
    // Shows the object list of the article just picked (the articles module binds its search window here).
    std::function<void()> ShowObjSearch;
    // The class and object checks of the joined pick, bound by the owner where they apply.
    std::function<bool(int64_t CodObiect)> EsteObiectGeneric;
    std::function<bool(int64_t CodLocatie, int64_t CodClasa, int64_t CodObiect)> ClasaObiectValidPeLocatie;
    std::function<bool(int64_t CodUM)> EsteUMCantaribila;
    std::vector<int64_t> ClaseDedicate; // the user's dedicated classes; empty: all
    std::function<TInfoPreturiObiect(int64_t CodObiect)> CitesteInfoPreturi;
    std::function<bool()> FereastraArticoleDeschisa; // the article search window exists

    TArtViewTip TipView() const { return FTipView; }
    bool FMultiSelect = false;
    TDataSetNotify FOnSelection;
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
    double DataReferinta = 0;
    int32_t CodPart = 0, ClasaPart = 0;
    bool FromSelectAll = false;
    String CodExtern, CodIntern, CodExternArt;
    int32_t TipPrefixDenObiect = 0;
    String LinkPrefix = ";";
    bool Blind = false;
    bool ObiectBlocat = false;

    // Choose events of the lists: Final tells the list whether to close.
    void ChooseArt(TDataSet *DataSet, bool &Final);
    void ChooseObj(TDataSet *DataSet, bool &Final);
    // False when the pick is refused (its reason was shown).
    bool ChooseObjArt(TDataSet *DataSet, bool &Final);

    // The stock and last-price block of the dataset's current row; prices masked when Blind or without the
    // right "ISTORICPRETURI". CustomInfo lines are "title|text".
    void GetInfoStocArticol(TDataSet *DataSet, TRichEdit *Lista, bool Blind, TStrings *CustomInfo);

    // The server's default object of FCodArticol, -1 when none.
    int64_t GetObiectImplicit(int64_t &aUMAmbalare, int32_t &aZilePlata, int32_t &aTipPretMax, double &aPretMax,
                              double &aProcAdaosNir, String &aCodExtern, String &aCodIntern, int32_t &aBlocat,
                              int32_t &aRotunjire);

private:
    TArtViewTip FTipView;
};
