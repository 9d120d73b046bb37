#pragma once
// The "Iesiri din stoc" window: one line of a stock document takes its quantity from concrete stock positions
// (receipt stock lines and their serials) of the stock-at-a-moment query. The window groups the positions in a
// tree of warehouses and accounting types, keeps the taken quantities within what each position may give and the
// line still needs (in the line's unit and two alternative units), honours the line's own order reservations and
// other documents', and writes the chosen positions back into the document's delivery tables, splitting the line
// by warehouse and accounting type. The delivery engine creates it, sets its fields, assigns the global StocLink,
// calls DoSelectStoc and frees it.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Grids.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TColumn;
class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TMemTable;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TPrelCantObj;
class TQlvDBDataSource;
class TQlvDBDataConnection;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBGrid;
class TQlvDBMasterTable;
class TQlvDBSQLTable;
class TQlvFmtLabel;
class TQlvGlassButton;
class TQlvTreeView;
class TRelatieUMSpecObj;
class TTreeNode;
class Variant;
class TEdit;

// One result group: the positions taken from one warehouse and accounting type.
struct TRecLivrTot
{
    int32_t Gest = 0;
    int32_t CodIoArt = 0;
    double CantTotala = 0;
    double ValInregTot = 0;
    double ValAchizTot = 0;
    double CantTotalaUM1 = 0;
    double CantTotalaUM2 = 0;
    // copies of the taken grid rows, in CodNirStoc order
    std::unique_ptr<TMemTable> ListaLivr1;
};
using TListaLivrate = std::vector<std::unique_ptr<TRecLivrTot>>;

// The record of one tree node.
struct TNodeRec
{
    int32_t Gest = 0;
    int32_t CodIoArt = 0;
    double Stoc = 0;
    String Denumire; // at most 60 characters
};

enum TTipRezolvare
{
    trNerezolvat = 0,
    trPartial = 1,
    trComplet = 2
};

// Creates one delivery row under the current delivery total line for the position held in StocRec.
using TAddLivr1Rec = std::function<void(TQlvDBDetailTable *LivrTot, TDataSet *StocRec)>;

// The columns of the delivery tables that the window reads and writes by name.
namespace stoclink
{
extern const char *const CodComanda1;     // first link to a client-order line
extern const char *const CodLinieComanda; // second link: the line's own order line when set
extern const char *const CodComand1Lnk;   // the link order documents use themselves
extern const char *const NrDocLink;       // origin code ("DL..." swaps the two client-order links)
extern const char *const DenGestIoArt;    // warehouse name, line break, accounting type name
} // namespace stoclink

class TStocLink : public TQlvDBEditForm
{
public:
    TStocLink(TComponent *AOwner, TQlvDBDetailTable *aLivrTOT, TQlvDBDetailTable *aLivr1,
              TQlvDBDetailTable *aLivr1Initial, TQlvDBDetailTable *aIntrari, TQlvDBDetailTable *aIntrari1,
              TQlvDBDetailTable *aNir, TQlvDBDetailTable *aNirStoc, TQlvDBDetailTable *aNirSer, TDateTime aDataDoc,
              bool MarireStoc, int32_t aTipDoc, bool DispLivrare, int64_t CodPartCustIntrare, bool aLivrareDinComenzi);
    ~TStocLink() override;
    String ClassName() const override { return "TStocLink"; }

    // ---- fields (declaration order of the window's own state)
    bool SkipRelatieUM = false;
    bool FMarireStoc = false;
    bool LivrareDinComenzi = false;
    TAddLivr1Rec FAddLivr1Rec;
    int32_t FTipDoc = 0;
    std::unique_ptr<TRelatieUMSpecObj> UMSpecObj;
    int32_t FModScanare = 0;
    bool EvidentaRestUM1 = false;
    int32_t TipIOartEchiv = 0;
    // the custody partner, 64-bit like every partner key
    int64_t aCodPartCustIntrare = 0;
    int32_t KConstLivrUlterioare = 0;
    bool CheckCmdSositUlterior = false;
    bool KConstUM2InLimitaStoc = false;
    bool inRefacereContext = false;
    bool isDispLivrare = false;
    bool SkipModificarePrelDinRezervat = false;
    bool ConstCanEditPUMaximal = false;
    bool SediuVanzIndirecte = false;
    bool Nemodal = false;
    bool Blind = false;
    bool SkipAfterScroll = false;
    bool ForcereadOnly = false;
    bool DoarLaPretuldeReferinta = false;
    double PretReferinta = 0;
    String DoarTG, DoarSeria;
    int64_t CodPart = 0;
    int32_t SubunitateDoc = 0;
    bool ClonareStoc = false;
    std::unique_ptr<TPrelCantObj> PrelObj, PrelUM1Obj, PrelUM2Obj;
    TListaLivrate Livrate_in, Livrate_Out;
    TTipRezolvare TipRezolvare = trNerezolvat;
    TDateTime DataFacturarii;
    double ParitateLucru = 1;
    TTreeNode *Root = nullptr, *NodImplicit = nullptr;
    int32_t GestLivrare = 0, CodIoArtLivrare = 0;
    int32_t GestCurenta = 0, CodIoArtCurent = 0;
    String DenUM, DenUM1, DenUM2;
    double D1 = 0, D2 = 0, D3 = 0;
    TQlvDBDetailTable *LivrTOT = nullptr, *Livr1 = nullptr, *Livr1Initial = nullptr, *Intrari = nullptr,
                      *Intrari1 = nullptr, *Nir = nullptr, *NirStoc = nullptr, *NirSer = nullptr,
                      *NirStocInitial = nullptr;
    TNotifyEvent aResturiHandle;
    bool ExistaPreluari = false;
    bool BrowseMode = false;
    TDataSource *StateDataSource = nullptr;
    TQlvDBMasterTable *MasterTbl = nullptr;

    // ---- components
    TPanel *PTop = nullptr, *PLabels = nullptr, *PScanare = nullptr, *Panel2 = nullptr, *Panel3 = nullptr,
           *Panel4 = nullptr, *PUM1 = nullptr, *PUM2 = nullptr;
    TQlvFmtLabel *FmtLabelInfo1 = nullptr, *LblDePreluat = nullptr, *FmtInfoLinieStoc = nullptr;
    TQlvTreeView *tvGestCont = nullptr;
    TQlvGlassButton *BClose = nullptr, *BCancel = nullptr, *BScanare = nullptr, *BIntr = nullptr,
                    *QlvNiceButton1 = nullptr, *QlvNiceButton2 = nullptr, *BClonare = nullptr;
    TLabel *LblUMprinc = nullptr, *lbUM1 = nullptr, *lbUM2 = nullptr, *LDimensiuni = nullptr;
    TEdit *ECodBare = nullptr;
    TQlvDBSQLTable *ViewSToc = nullptr;
    TQlvDBDataSource *DSStoc = nullptr;
    TQlvDBGrid *StocGrid = nullptr, *GInfo = nullptr;
    TPopupMenu *PopupMenu1 = nullptr, *PopUpInfoDoc = nullptr;
    TQlvDBDataConnection *DCPart = nullptr, *DsLocatiiGest = nullptr, *DCUMSec = nullptr, *DCGest = nullptr,
                         *DCCertif = nullptr, *DCCentreCost = nullptr, *DCAnalizaNod = nullptr, *DCAnaliza = nullptr;
    TMenuItem *Stornarepozitiecurentasicrearepozitienousdestoc1 = nullptr, *CodNirstoc = nullptr,
              *InfoComandaInterna = nullptr, *BlocareCantUM1 = nullptr;

    int32_t Semn() const { return FMarireStoc ? -1 : 1; }

    // ---- creation, showing, closing
    void QlvTitleFormCreate();
    void QlvTitleFormShow();
    void QlvTitleFormCloseQuery(bool &CanClose);
    void QlvTitleFormClose();
    void ViewSTocAfterOpen();

    // ---- the take-over
    void DoSelectStoc();
    void ScadeLivrate();
    bool ConditiePreluare();
    bool Modificari();
    bool RezolvaPartial();

    // ---- write-back
    void PreiaLivrate(TListaLivrate &Lista);
    void CurataLivr1(bool Toate);
    void MakeLivr1();
    void GenereazaInregistrari(TListaLivrate &Lista);
    static void EmptyListaLivrate(TListaLivrate &Lista);

    // ---- quantity entry
    void InitPrelObjContext();
    void DSStocDataChange(TField *Field);
    void DSStocRecordChanged();
    void StocGridDblClick();
    void StocGridKeyDown(uint16_t &Key);
    void BselectClick();
    void BUnSelectClick();
    void AfiseazaRest();
    bool CanEditPUMaximal() const;
    void StocGridDrawACell(const TRect &Rect, TColumn *Column, TGridDrawState State);

    // ---- the tree
    void MakeTreeFast();
    void UpdateNodeText(TTreeNode *aNode);
    void MakeGestNode(int32_t Gest);
    void MakeNode(int32_t Gest, int32_t CodIoArt, double Cant);
    void tvGestContChange(TTreeNode *Node);
    void PreluatSchimbat(double Diferenta);
    TNodeRec *NodeRec(TTreeNode *Node) const;

    // ---- names
    String GetDenumireIoArt(int64_t Cod) const;
    String GetDenumireGest(int64_t Cod) const;
    String GetDenumireSubunit(int64_t Cod) const;
    String GetDenumirePartener(int64_t Cod) const;
    String GetDenUmSec(int64_t UmSec) const;

    // A position that arrived after the document date.
    bool SositUlterior() const;
    // The current position may not be taken by this document (its accounting type is restricted to others).
    bool NepermisPeDocument() const;
    // The current position is blocked (state 3 or 4, or 2 at a seat selling indirectly).
    bool Blocat() const;

    // ---- checks at OK and later-arrived stock
    bool CheckSerii();
    bool LivrareUlterioaraPermisa() const;
    bool NeedConfirmareSositUlterior() const;
    void CheckLivrUlterior();
    // the line's first link to an order line
    int64_t PrimaLegaturaComanda() const;

    // ---- the quantity engine's questions
    void ValideazaPreluarePosibila(bool &PreluareValida);
    void ValideazaPreluarePosibilaExt(bool &PreluareValida, double &CantValida);
    void ValideazaKantPreluata(double &Prel);

    // ---- the document's own receipt positions
    bool PosibilNirNou(bool ForceCantZero) const;
    void StocGridColumns0TitleButtonClick();
    void AddNewNirStocRecord(int32_t aGest, int32_t aCodIoArt);
    void AddIesireInRosu(int Noua);
    void Stornarepozitiecurentasicrearepozitienousdestoc1Click();
    void BClonareClick();
    void DoStornoPozCurenta();
    bool GetCantClonata(double &Q);
    void PropagaValoare(TDataSet *Tabela, const Variant &Valoare, const char *DestField);
    void PreiaDinIesiriInRosu();
    void AnuleazaAdaugariNoi();

    // ---- dimensional units, information line, scanning
    void GetCantFromRelatiiUM();
    void OnInitRelatiiUM(TObject *Sender);
    void OnSaveRelatiiUM(TObject *Sender);
    void StocGridColumns12TitleButtonClick();
    String TipDocIntrare() const;
    void SetInfoLine();
    void GInfoColumns3TitleButtonClick();
    // ---- the reservations of the current position
    void GInfoEditButtonClick();
    void GoToRezervari();
    void RefreshAlteRezervari();
    bool CheckColumnStocHidden(const String &FieldName) const;
    void SetTipAchiz();
    void StocGridEditButtonClick();
    void SolveSerie();
    void SolveLocatie();
    void SolveFurn();
    void SolveUMStocare();
    void BScanareClick();
    void SetModScanare(int32_t Valoare);
    void DoPreluareFromScanner(const String &CodBare);
    void ECodBareKeyDown(uint16_t &Key);
    void PopupMenu1Popup();
    void BlocareCantUM1Click();
    void FmtInfoLinieStocClick();
    void ShowInfoDocIntrare(int64_t CodNirStoc);
    void QlvTitleFormKeyDown(uint16_t &Key);
    void QlvTitleFormResize();
    void QlvNiceButton2Click();
    void QlvNiceButton1Click();
    // before the node search: the user first picks the analysis whose nodes it lists
    void BeforeShowAnaliza();
    void StocGridEnter();
    void ReadChild() override;
    void WriteChild() override;
    // posts the grid row unless a handler of the edit already did
    void PosteazaGrid();
    // the search of a nomenclature view over the grid's editor; true when the user picked a row
    bool Alege(TQlvDBDataConnection *DC, TQlvDBDataViewInfo *Info, int64_t Init, const std::function<void()> &Inainte);
    // the row is one of the document's own stock lines
    bool PozitiePropriu() const;

private:
    void CreeazaControale();
    // the certificate, cost-centre and analysis-node columns of both grids over their nomenclatures
    void CreeazaLookupuri();
    TField *F(const char *Nume) const;
    double V(const char *Nume) const;
    void Scrie(const char *Nume, double Valoare);
    double LinieNr(const char *Nume) const;
    int64_t LinieCod(const char *Nume) const;
    int64_t ComandaProprie(TDataSet *LivrTot) const;
    // Runs Fn on each grid row that is the position of the current delivery row of Rows.
    void PePozitii(TDataSet *Rows, const std::function<void()> &Fn);
    void SolveNod(TRecLivrTot &g, bool NewRecord, TMemTable &Vechi, TMemTable &StocRec);
    bool PreluatDistribuit(TMemTable &StocRec);
    void CalcPreluatUM1();
    void CalcPreluatUM();
    void ColoaneEditabile();
    void ArataPozitia(int64_t CodNirStoc, int64_t CodNirSer, const char *Camp);
    // copies an edit of an own position's column into its receipt rows; false when the column has no target
    bool PropagaInIntrari(const String &Camp);
    bool SincronizareTabeleIesRosu();
    void CheckValori();
    void DoCheckValoare(const char *Camp, TDataSet &Sursa, const char *CampSursa);
    void CurataIesireInRosu(int64_t CodNirStoc);

    std::vector<std::unique_ptr<TNodeRec>> FNoduri;
    double FPreluatVechi = 0;
    bool FInitializat = false;
};

// The open picking window, while the delivery engine runs it.
extern TStocLink *StocLink;
