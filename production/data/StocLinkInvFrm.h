#pragma once
// The "Identificare diferente in stoc" window: one article's quantity (an order line's need, a consumption line, an
// inventory difference) placed on the stock positions of its receipts as they stand at a moment. What was placed is
// written as stock reservations and as rows of the caller's resolution dataset; what is left unplaced comes back in
// DeStins. The supplier-order generator also creates it without showing it and calls RezolvaAutomat.

#include "framework/controls/QlvForms.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TAnLuna;

class TDataSet;
class TField;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TPrelCantObj;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvFmtLabel;
class TQlvGlassButton;
class TQlvTreeView;
class TRelatieUMSpecObj;
class TTreeNode;
class TColumn;
struct TRect;

// The record of one node of the tree of management units and accounting types.
struct TNodInventar
{
    int32_t Gest = -1;
    int32_t CodIoArt = -1;
    double Cant = 0;
    // the accounting type's price-difference flag in the working month; 0 makes the registered price follow the
    // purchase price
    int32_t DifPret = 0;
    String Denumire; // at most 150 characters
};

class TStocLinkInventar : public TQlvTitleForm
{
public:
    TStocLinkInventar(TComponent *aOwner, TDateTime aDataDoc, bool MarireStoc, int32_t aCodGest, int32_t aCodObiect,
                      const String &aDenUM, const String &aDenUM1, const String &aDenUM2, double pStins,
                      double pSTinsUM1, double pStinsUM2, const String &aDenObiect, int32_t aSerie, const String &aTG,
                      int32_t aCodInventar1, TDateTime aData, const String &aSerieTxt, int32_t aUM1, double aParitate,
                      TDataSet *RezView, bool aITipCont, int64_t aCodComanda1, int64_t aCodLocatie, int32_t aTipSerie,
                      int32_t aRelatieUM1, double aD1, double aD2, double aD3);
    ~TStocLinkInventar() override;
    String ClassName() const override { return "TStocLinkInventar"; }

    // ---- the request
    bool FMarireStoc = false;
    int32_t FGestiune = 0;
    int32_t FObiect = 0;
    String FDenObiect;
    int32_t Serie = 0;
    String SerieTxt;
    String TG;
    TDateTime FData;
    TDateTime DataFacturarii;
    int64_t FCodInventar1 = 0;
    int64_t FCodComanda1 = 0;
    bool FromComanda = false;
    int64_t FCodLocatie = 0;
    int32_t FUM1 = 0;
    int32_t RelatieUM1 = 0;
    double D1 = 0, D2 = 0, D3 = 0;
    double FParitate = 1, ParitateLucru = 1;
    TDataSet *aRezView = nullptr;
    bool ITipCont = true;
    int32_t TipSerie = 0;
    String DenUM, DenUM1, DenUM2;
    double DeStins = 0, DeStinsUM1 = 0, DeStinsUM2 = 0;
    double DifUM1 = 0;
    bool KConstBlind = false;
    bool KLivrariUlterioare = false;
    bool SkipRelatieUM = false;
    // set by the caller: the write-back keeps the earlier reservations
    bool SkipClearRez = false;
    // set by every caller: the subunit of the requesting document
    int32_t SubunitateDoc = 0;
    // set by a caller: a production-order material line (material-line mode)
    int64_t CodCmdProdMat = 0;
    bool EsteRezolvat = false;

    bool LaIntrare = false;
    int32_t GestCurenta = 0, CodIoArtCurent = 0;

    // ---- components
    TQlvDBSQLTable *ViewSToc = nullptr;
    TQlvDBDataSource *DSStoc = nullptr;
    TQlvDBGrid *StocGrid = nullptr, *GInfo = nullptr;
    TQlvTreeView *tvGestCont = nullptr;
    TQlvFmtLabel *LblDePreluat = nullptr, *LblDePreluatUM1 = nullptr, *LblDePreluatUM2 = nullptr,
                 *FmtInfoLinieStoc = nullptr;
    TLabel *LDimensiuni = nullptr;
    TPanel *PIOArt = nullptr, *PButt = nullptr;
    TQlvGlassButton *BClose = nullptr, *BCancel = nullptr, *bAddArt = nullptr, *BSusCmd = nullptr,
                    *BJosCmd = nullptr, *BSerie = nullptr;
    TPopupMenu *PopupStoc = nullptr;
    TMenuItem *ClonareNirStoc = nullptr;
    TQlvDBDataConnection *DsLocatiiGest = nullptr, *DCPart = nullptr, *DCIOArt = nullptr, *DCCertif = nullptr;
    std::unique_ptr<TRelatieUMSpecObj> UMSpecObj;
    std::unique_ptr<TPrelCantObj> PrelObj, PrelUM1Obj, PrelUM2Obj;
    TTreeNode *Root = nullptr, *NodImplicit = nullptr;

    // -1 when the window increases stock (inventory), else 1.
    int32_t Semn() const { return FMarireStoc ? -1 : 1; }
    bool ModMaterial() const { return CodCmdProdMat > 0; }
    bool ModInventar() const { return !ModMaterial() && FCodInventar1 != 0; }
    bool ModComanda() const { return !ModMaterial() && !ModInventar() && FCodComanda1 > 0; }

    // The stock-at-moment text built from the request (StocLinkInvFrmSQL.cpp).
    String MakeViewStocMomentInventar() const;

    // Places the quantity without the user; true when it was covered and written back (StocLinkInvFrmAutomat.cpp).
    bool RezolvaAutomat(int64_t TipImplicit, int64_t TipGestImplicit, double CantDeStins, double CantDeStinsUM1,
                        double CantDeStinsUM2);

    // Write-back of the taken quantities as reservations and resolution rows, and the delete that precedes it.
    void ClearRezolvari();
    void RescrieRezolvari();
    // Earlier results put back into the view as taken quantities; a resolution row without a stock position comes
    // back as a new position (code 0) of its warehouse and accounting type.
    void PreiaRezolvari();

    // The reservations window over the current row's article (right "REZSTOC"), then the other reservations of
    // every row read again.
    void GoToRezervari();
    void RefreshAlteRezervari();

    // The close: with OK the rest to place comes back in DeStins (0 below 1e-7) and the write-back runs.
    void Inchide(bool Ok);
    // The close checks of OK; false with the message shown when the window must stay open.
    bool PoateInchide();

    // ---- the window shown (StocLinkInvFrmFereastra.cpp)
    void InitPrelObjContext();
    void AfiseazaRest();
    void AfiseazaRestUM1();
    void AfiseazaRestUM2();
    void ValideazaKantPreluata(double &Prel);
    void ValideazaPreluarePosibila(bool &PreluareValida);
    void QlvTitleFormShow();
    void QlvTitleFormResize();
    void QlvTitleFormCloseQuery(bool &CanClose);
    void QlvTitleFormClose();
    void QlvTitleFormKeyDown(uint16_t &Key);
    void tvGestContChange(TTreeNode *Node);
    void StocGridDblClick();
    void StocGridKeyDown(uint16_t &Key);
    void StocGridEditButtonClick();
    void StocGridEnter();
    void StocGridDrawACell(const TRect &Rect, TColumn *Column, bool Selectat);
    void StocGridColumns0TitleButtonClick();
    void BselectClick();
    void BUnSelectClick();
    void bAddArtClick();
    void BSerieClick();
    void DoPreluareFromScanner(const String &Serie);
    void BSusCmdClick();
    void BJosCmdClick();
    void GInfoEditButtonClick();
    void OnBeforeShowLocatiiGest();
    void SolveLocatie();
    void SolveSerie();
    // the keypad "Cantitate" over the field Camp of Manevra's current row
    void CereCant(double Ini, const String &Camp, TDataSet *Manevra);
    // the keypad's text read as a number, "." and "," alike; false when it is none
    static bool CantIsFloat(const String &Text, double &Cant);
    void PreluatSchimbat(double Diferenta);
    void UpdateNodeText(TTreeNode *aNode);
    bool SositUlterior() const;
    bool SositAltaLunaUlterioara() const;
    bool Blocat() const;
    void SetInfoLine();
    String TipDocIntrare() const;
    TTreeNode *CautaGestTipContabilInTree(int64_t CodGest, int64_t CodIOArt) const;
    TTreeNode *CautaGestInTree(int64_t CodGest) const;
    void GetCantFromRelatiiUM();
    TNodInventar *NodeRec(TTreeNode *Node) const;

    // ---- the tree and the clone (StocLinkInvFrmArbore.cpp)
    void MakeTree();
    void MakeGestNode(int32_t Gest);
    void MakeNode(int64_t Gest, int64_t CodIoArt, double Cant);
    static int32_t GetDifIoArt(int32_t CodIoArt);
    void TestGestIOArt(int64_t CodGest, int64_t CodIOArt);
    void ClonareNirStocClick();

    // ---- the editing rules (StocLinkInvFrmReguli.cpp)
    void ViewSTocAfterOpen();
    void DSStocDataChange(TField *Field);
    void DSStocRecordChanged();
    void OnInitRelatiiUM(TObject *Sender);
    void OnSaveRelatiiUM(TObject *Sender);

private:
    void CreeazaControale();
    // a node under Parent with its record; the caption cut to 150 characters
    TTreeNode *NodNou(TTreeNode *Parent, int32_t Gest, int32_t CodIoArt, const String &Den, int32_t DifPret);
    // the management unit's node of FGestiune and under it the type's, selected
    TTreeNode *AdaugaTipContabil(int64_t CodIOArt);
    // the price-difference flag of the selected node (0 without one)
    int32_t DifPretNod() const;
    void CalcPreluatUM1();
    void ColoaneEditabile();
    void PreiaRand(TPrelCantObj &o, int32_t FieldIndex);
    bool PoatePrelua();
    std::vector<std::unique_ptr<TNodInventar>> FNoduri;
    bool FAlte = false;

    // the session's working month (the month object, else the main connection's)
    static TAnLuna AnLunaLucru();
    void QlvTitleFormCreate();
    bool Eligibil() const;
    double Disponibil() const;
    // writes a taken quantity and its unit's remaining stock; answers the change
    double ScriePreluat(const char *Camp, double Valoare);
    void ScriePreluatPreluare(const char *Camp, double Valoare);
    // one take of q (decreased by it) from the current row, at most Disp, into the column Camp
    void Ia(double &q, double Disp, const char *Camp);
    void IaInUM(double &q);
    void IaInUM1(double &q1);
    bool TipContabilUnic();
    int PotRezolva(int64_t TipImplicit, int64_t TipGestImplicit, double CantDeStins, double CantDeStinsUM1);
    double SumaEligibile(bool InUM1);
    bool Parcurge(int32_t MG, bool InUM1, double &q);
    bool Echilibreaza();
    void RezervaPeMateriale(double Cant, int64_t CodComanda1);
    // one reservation of the current position, of Cant (below 0: the row's taken quantity)
    void InsereazaRezervare(const String &Coloane, const String &Valori, double Cant = -1);
    void AdaugaRandRezolvare();

    // SQL fragments of the stock query (StocLinkInvFrmSQL.cpp)
    String TextSelect(bool UMPrinc, bool Alte) const;
    String FiltreCerere(bool Alte, bool UMPrinc) const;
    String RezervariJoin(bool UMPrinc) const;
};
