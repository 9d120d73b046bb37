#pragma once
// "Retete Articole compuse": one recipe of a compound article over the recipes module's tables: its general page
// (identity, route of sections, costs, dimensions, projects) and its detail pages (consumed articles with their
// equivalents, labour with materials per operation and tools, measurement sheet, results, description,
// observations, supply norms); the rights and firm constants that decide what is shown and editable, the
// navigator's approval and follow-ups, the layout kept between openings and the form's own commands.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/vcl/Graphics.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TComboBox;
class TControl;
class TDocArticole;
class TRichEdit;
class TFrmRelatieUMSpec;
class TRelatieUMSpecObj;
class TField;
class TDataSource;
class TLabel;
class TPageControl;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBActiveMemo;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvActiveLabel;
class TQlvPaintedPanel;
class TQlvTouchButton;
class TTabSheet;
class TTrackBar;
class TValidareOperatie;
class TSelectArtObj;
class TPopupMenu;
class TListProdComp;
class TImpProdKELTA;
class TQlvDBSQLTable;
class TMenuItem;
class TCanvas;
struct TRect;

class TFrmProdComp : public TQlvDBEditForm
{
public:
    explicit TFrmProdComp(TComponent *AOwner);
    ~TFrmProdComp() override;
    String ClassName() const override { return "TFrmProdComp"; }

    // ---- pages
    TPageControl *PC = nullptr, *tabComp = nullptr, *IdDimTabs = nullptr;
    TTabSheet *TabPart = nullptr, *TabDoc = nullptr, *pMat = nullptr, *pMan = nullptr, *PMas = nullptr,
              *pRez = nullptr, *tabDesc = nullptr, *tabAtribute = nullptr, *tabNorme = nullptr, *pProiecte = nullptr;
    // ---- grids and their data sources
    TQlvDBGrid *gMat = nullptr, *LGridEchiv = nullptr, *gMan = nullptr, *gMatMan = nullptr, *gSDV = nullptr,
               *gMas = nullptr, *gRez = nullptr, *gNorme = nullptr, *gNormeMat = nullptr, *grdTraseuMat = nullptr,
               *gProiecte = nullptr;
    TDataSource *DSProdMat = nullptr, *DSProdRez = nullptr, *DSProdSDV = nullptr, *DSProdMan = nullptr,
                *DSProdMas = nullptr, *DSProdGest = nullptr, *DSProiecte = nullptr, *DSProdMatEchiv = nullptr,
                *DSProdNorme = nullptr, *DSNormeMat = nullptr, *DSExtMaster = nullptr;
    TPanel *PSDV = nullptr, *PEchiv = nullptr, *PCoefProc = nullptr, *PCoefLeiSpec = nullptr, *PCoefLei = nullptr,
           *pDim = nullptr, *PMatMan = nullptr;
    // ---- header controls
    TQlvDBLookup *bProdus = nullptr, *bProiectant = nullptr, *bClasa = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *ChkBlocat = nullptr, *ChkAnulat = nullptr, *ChkImplicit = nullptr,
                         *ChkInactiv = nullptr, *ChkGeneric = nullptr, *ChkInvizibila = nullptr;
    TComboBox *cbMetoda = nullptr;
    TQlvDBActiveEdit *edCod = nullptr, *edObs = nullptr, *edData = nullptr, *edArhiva = nullptr, *edPretRef = nullptr,
                     *edPretValuta = nullptr, *edTotalMatUnitar = nullptr, *edTotalMat = nullptr,
                     *edValProdus = nullptr, *edTotalProd = nullptr, *edDurata = nullptr;
    TQlvDBActiveEdit *edD1 = nullptr, *edD2 = nullptr, *edD3 = nullptr, *edCantUM1 = nullptr;
    TLabel *LRelatie = nullptr;
    // the complete cost and its currency one of each cost panel
    TQlvDBActiveEdit *edCost[6] = {};
    TQlvDBActiveEdit *edObsN[6] = {};
    TQlvDBActiveMemo *mDescriere = nullptr;
    TLabel *LDurata = nullptr;
    // the document state strip: the mark, Op/Neop, archive and expertise with their counters, the links
    TQlvPaintedPanel *PRedCross = nullptr, *POpBloc = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BExpert = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    TQlvGlassButton *BPrint = nullptr, *btImport = nullptr, *BExtProdComp = nullptr, *BMaketa = nullptr, *QlvDBGlassButton1 = nullptr, *bCalcul = nullptr;
    TTrackBar *TrackBar = nullptr;
    // ---- lookups
    TQlvDBDataConnection *DCUM = nullptr, *DCProdAll = nullptr, *DCGest = nullptr, *DCCatPret = nullptr,
                         *DCClaseProd = nullptr, *DCPers = nullptr, *DCAtrib = nullptr, *DCArt = nullptr,
                         *DCProdComp = nullptr, *DCMonede = nullptr;

    // ---- state shared by the form's parts
    bool SkipRelatieUM = false, SkipFilterMat = false;
    int32_t HFactor = 1;
    bool KConstBlind = false, KConstClase = false, KArtGrupAtrib = false, KProdProprii = false;
    int32_t tabCompActivePageIndex = 0, PCActivePageIndex = 0;
    int32_t InfoStocType = 1;
    bool OldDoarProduseProprii = false;
    int32_t DoNormaImp = 0;
    bool flgContinuaUpdate = false, NewMat = false, IsEkiv = false, DimArtReadOnly = false;
    bool ConditieCompletareObs = false;

    // The privileged approval of a change (table "PRODCOMP", operation "MODIFY"): false when refused. Unset: the
    // approvers' dialog.
    std::function<bool(const String &Text)> Aprobare;
    // The orders affected by the saved change, shown modally; the tests read them here.
    std::function<void(TDataSet *Comenzi)> ArataComenziAfectate;

    void AfterMasterTableRecordChanged();
    bool DreptDeModificare(const String &Act);
    void AplicaFiltrePeDS();
    void ReadChild() override;
    void WriteChild() override;
    void ShowForComp();

    // The header's change rules: conversions between the batch and its specific quantity, prices in lei and in the
    // recipe's currency, costs, administration share, profit, final price, totals, displayed duration.
    void BaseDSDataChange(TField *Field);
    // The rate of the recipe's currency at the production bank today; 1 for none.
    double Curs() const;
    bool AreMoneda() const;
    // The question "Actualizez pretul in valuta a materialelor ?``": true for Yes. Unset: the question dialog.
    std::function<bool(const String &Intrebare)> Intreaba;
    // ---- unit relations of the quantity lines (ProdCompFrmRelatii.cpp)
    TRelatieUMSpecObj *UMSpecObj = nullptr, *UMSpecObjMat = nullptr, *UMSpecObjNormeMat = nullptr,
                      *UMSpecObjRez = nullptr;
    TLabel *LDimMat = nullptr, *LDimMatMan = nullptr, *LDimNormeMat = nullptr, *LDimRez = nullptr;
    // The relation display and the editable columns of a line grid for its current line.
    void ShowForMatRez(TQlvDBGrid *Grid, TDataSource *Sursa, TLabel *Eticheta, TRelatieUMSpecObj *Relatie);
    void GetCantMatFromRelatiiUM();
    void GetCantNormeMatFromRelatiiUM();
    void GetCantRezFromRelatiiUM();
    // The unit-relation dialog, modal; the tests play the user here.
    std::function<void(TFrmRelatieUMSpec *Dialog)> ArataRelatiiUM;
    // ---- the line engines of the materials, norm materials, results and tools (owned)
    TDocArticole *DocArtObjM = nullptr, *DocArtObjNM = nullptr, *DocArtObjR = nullptr, *DocArtObjSDV = nullptr;
    TQlvGlassButton *btAddMat = nullptr, *btDelMat = nullptr, *btAddMatMan = nullptr, *btDelMatMan = nullptr,
                    *QlvDBButton1 = nullptr, *QlvDBButton2 = nullptr, *btAddRez = nullptr, *btDelRez = nullptr,
                    *bAddSDV = nullptr, *bDelSDV = nullptr, *bAddMatNorma = nullptr, *bDelMatNorma = nullptr;
    // The stock information of the current line of the table InfoStocType names, for the quantity prompts.
    void GetInfoStocArticol(TRichEdit *Panel);
    // ---- consumed articles (ProdCompFrmMateriale.cpp)
    void InitDocMatContext();
    // Adding materials (Sender btAddMatMan: to the current operation) through the engine's multiple choice.
    void btAddMatClick(TControl *Sender);
    // The grids' delete handler: the current material through the engine.
    void gMatDeleteRecord();
    // The equivalents: add (or replace, from the grid's button) through the articles search, delete.
    void QlvDBButton1Click(TControl *Sender);
    void LGridEchivEditButtonClick();
    // Before the equivalents' search shows: its equivalents button pressed.
    void MatAfterShow(TDataSet *DataSet);
    void QlvDBButton2Click();
    // An article chosen for the current material line (DataSet its article row): the line takes its units,
    // codes, dimensions and kind, its quantity is asked, the supply norms take it and, by the firm, its price.
    void AfterMatSelectat(TDataSet *DataSet);
    // The line's material added to the supply norms (1: the default one, 2: also the others).
    std::function<void(int Norme)> AdaugaInNormeMat;
    // The cell buttons of the materials grid by field: "PRINCIPAL" toggles, "OPER" chooses the operation, "OBS" the
    // memo, "DEN_OBIECT" another article, "RETETA" the sub-recipe. Editor: the cell's editor (or the grid).
    void gMatEditButtonClick(const String &Camp, TWinControl *Editor = nullptr);
    // A sub-recipe chosen for the current line: its code and name.
    void AfterChooseReteta(TDataSet *Reteta);
    // Deleting the selected material lines, then the totals, the numbering and the reference values.
    void btDelMatClick();
    // The line change rules of the materials.
    void DSProdMatDataChange(TField *Field);
    void DSProdMatRecordChanged();
    // A key in gMat or gMatMan: the next change asks again about the other norms.
    void gMatKeyPress();
    // The operation list: "...nedefinita..." (0) and the recipe's labour lines (new ones have negative keys);
    // false when closed without a choice, else the chosen CodMan in Ales.
    bool AlegeOperatia(int64_t &Ales);
    // The list shown, modal: its items (text, value), the preselected value and the rows shown; the chosen item's
    // index or -1. Unset: the list dialog.
    std::function<int(const std::vector<std::pair<String, int64_t>> &Items, int64_t Curent, int Randuri)>
        ArataListaOperatii;
    // An article chosen as an equivalent of the current material: false (after the error) when it is one already.
    bool OnSelectArt(TDataSet *Articol);
    // The material's quantity or parity prompt (Camp, Titlu); true when confirmed. Unset: the data panel.
    std::function<bool(TDataSet *Linie, const String &Camp, const String &Titlu)> CereValoare;
    // The line's material kept in the supply norms (1: the default norm, 0: the others).
    std::function<void(int64_t CodMat, int Implicita)> ActualizeazaNormeMat;
    // ---- results and tools (ProdCompFrmRezultate.cpp)
    void DSProdRezDataChange(TField *Field);
    void InitDocRezContext();
    void InitDocSDVContext();
    void btAddRezClick(TControl *Sender);
    // The results engine's selection without the article views' equivalents button for the duration.
    void SelecteazaRezultate(TControl *Sender, bool Multipla);
    // An article chosen for the current result line: its units, codes and dimensions, then its quantity.
    void AfterRezSelectat(TDataSet *DataSet);
    void DSProdRezRecordChanged();
    // The cell buttons of the results grid: "REZIDUU" toggles the residue mark, "OBS" the memo, "DEN_OBIECT"
    // another article.
    void gRezEditButtonClick(const String &Camp, TWinControl *Editor = nullptr);
    void btDelRezClick();
    void gRezDeleteRecord();
    // The residue balance: the one residue's quantity from the specific quantities of the product and the lines.
    void grdRezColumns2TitleButtonClick();
    // Adding tools: only with labour lines, to the current one, through the tools' engine.
    void bAddSDVClick(TControl *Sender);
    // A tool's article chosen: its quantity, then its price.
    void AfterSDVSelectat(TDataSet *DataSet);
    void gSDVEditButtonClick(TWinControl *Editor = nullptr);
    void bDelSDVClick();
    void gSDVDeleteRecord();
    // ---- supply norms (ProdCompFrmNorme.cpp)
    TQlvGlassButton *bAddNorma = nullptr, *bDelNorma = nullptr, *bPrelMat = nullptr;
    void ProdNormeAfterScroll();
    void SetReadOnlyColumnsNorme();
    void bAddNormaClick();
    // The cell buttons of the norms grid: Camp "IMPLICIT" or "ACTIV".
    void gNormeEditButtonClick(const String &Camp);
    // A key typed in the norms grid's cell Camp over its text Text (SelectatTot: the whole text selected).
    void gNormeKeyPress(const String &Camp, const String &Text, bool SelectatTot, char16_t &Key);
    void gNormeDeleteRecord();
    void bPrelMatClick();
    void InitDocNormeMatContext();
    // Adding materials to the current norm through the norms' engine; the cell button of "Den_Obiect" replaces one.
    void bAddMatNormaClick(TControl *Sender);
    void gNormeMatEditButtonClick(const String &Camp, TWinControl *Editor = nullptr);
    void AfterNormeMatSelectat(TDataSet *DataSet);
    void bDelMatNormaClick();
    void gNormeMatDeleteRecord();
    void PreiaNormeMatDinMat();
    // Before the attributes' search: only the attributes of the product's article.
    void OnBeforeShowAtr(TDataSet *DataSet);
    void BaseDSStateChange();
    void BaseDSRecordChanged();
    void NavBeforeOperation(int Op);
    void NavAfterOperation(int Op);
    void tabCompChange();
    void BExtProdCompClick();
    void QlvDBGlassButton1Click();
    void bCalculClick();
    void BArhivaClick();
    // ---- copies of another stored recipe (ProdCompFrmImport.cpp)
    // The recipe picker; the chosen recipe copied whole.
    void btImportClick();
    // The whole recipe: added to the edited one's lines ("ImpCumulRet" 1) or in their place, its quantities weighed
    // by the edited recipe's ("ImpRetPonderat" 1).
    void ImportaDinReteta(int64_t aCodProdComp);
    // Its measurement sheet after the edited one's lines.
    void ImportaFisaDinReteta(int64_t aCodProdComp);
    // Its labour, all on the current route line, in place of the edited recipe's.
    void ImportManReteta(int64_t aCodProdComp);

    // ---- labour (ProdCompFrmManopera.cpp)
    TQlvGlassButton *btAddMan = nullptr, *btDelMan = nullptr, *bAddSpecMan = nullptr;
    TQlvDBActiveEdit *edDurataExec = nullptr;
    TQlvDBDataConnection *DCOperatii = nullptr, *DCLocMunca = nullptr, *DCTarife = nullptr;
    TValidareOperatie *ValidOp = nullptr;
    int64_t OldNrOp = 0;
    int32_t OldDecalaj = 0;
    // The 48 row colours of the production screens.
    static TColor CuloarePaleta(int64_t Numar, int Decalaj);
    // The colour of the rows of operation number NrOp: the palette's shifted by the track bar, none (-1) at its end.
    TColor CuloareRand(int64_t NrOp) const;
    void DCOperatiiConnect();
    void DCLocMuncaConnect();
    void DCTarifeConnect();
    void BeforeShowTarife(TDataSet *DataSet);
    // A chosen operation, work place or tariff written on the current labour line.
    void AfterChooseOperatie(TDataSet *DataSet);
    void AfterChooseLocMunca(TDataSet *DataSet);
    void AfterChooseDif(TDataSet *DataSet);
    // The operations search beside Ancora on the current line; true when an operation was chosen. Unset: the search.
    std::function<bool(TControl *Ancora)> CautaOperatie;
    // The question "Multiplici valoarea curenta ?"; true for Yes. Unset: the dialog.
    std::function<bool(const String &Intrebare)> Confirma;
    // The cell buttons of the labour grid by field: "TU"/"tuh" the operations count, "OBS" the memo, "CoefBPS"
    // toggles, "Den_Operatie" the operations search, "Den_LocMunca" the work places, "Dificultate" the tariffs.
    void gManEditButtonClick(const String &Camp, TWinControl *Editor = nullptr);
    void btAddManClick();
    void btDelManClick();
    void gManDeleteRecord();
    void bAddSpecManClick();
    void DSProdManDataChange(TField *Field);
    void DSProdManRecordChanged();
    void CalculDurata();
    void LocMuncaTitleButtonClick();
    void CategDificultateTitleButtonClick();
    // The Gantt bar of the current row of the labour table in Rect (nothing when the recipe has no duration).
    void DeseneazaBara(TCanvas *Canvas, const TRect &Rect);

    // ---- measurement sheet (ProdCompFrmFisa.cpp)
    TQlvGlassButton *BAddMas = nullptr, *BDelMas = nullptr, *bAddFisa = nullptr, *bFisaTo = nullptr;
    TQlvDBActiveCheckBox *ChkNoHFactor = nullptr;
    int32_t TipArt = 0;
    std::unique_ptr<TSelectArtObj> SelArtMas;
    // The measurement sheet's device chosen through the article selection (single or multiple choice).
    std::function<void(TControl *Ancora, bool Multipla)> AlegeDispozitiv;
    // The memo editor on a cell of the sheet; the number of text lines of the value kept, 0 when cancelled.
    // Unset: the in-place memo.
    std::function<int(TWinControl *Editor, TField *Camp)> EditeazaText;
    // The recipes chosen for a propagation, written to TMP_PRODCOMP_MAN; true on OK. Unset: nothing chosen.
    std::function<bool()> AlegeRetetePropagare;
    void BAddMasClick();
    void BDelMasClick();
    void gMasEditButtonClick(const String &Camp, TWinControl *Editor = nullptr);
    // A device chosen for the sheet: ignored unless a product (TipArticol 0); a multiple choice appends a line.
    void OnSelectMas(TDataSet *DataSet, bool Multipla = false);
    // The sheet's row height from the header's factor (one line when " Afisare succinta" is ticked).
    void InaltimeRanduriMas();
    void bAddFisaClick();
    void bFisaToClick();

    // ---- prices (ProdCompFrmPreturi.cpp)
    TQlvGlassButton *bPret = nullptr, *bExportPret = nullptr;
    // The price dialog (Tip 1: the nine sources, else the three stock ones); the source's number, -1 when closed.
    std::function<int32_t(uint8_t Tip, TControl *Ancora)> AlegeSursaPret;
    // The price category chosen in the categories' search; 0 when none.
    std::function<int64_t(TControl *Ancora)> AlegeCategoriePret;
    // The action code of the estimation of recipe CodProdComp (0 nothing, +1 the recipes' reference prices, +2 the
    // catalogue's preset prices). Unset: 0.
    std::function<int32_t(int64_t CodProdComp, bool Generica)> EstimeazaPret;
    // The question of a price command (its hint, "##", "Continui?"); true for Yes. Unset: the dialog.
    std::function<bool(const String &Intrebare)> ConfirmaPret;
    void grdMatColumns4TitleButtonClick(TControl *Sender = nullptr);
    void grdRezColumns4TitleButtonClick(TControl *Sender = nullptr);
    void bPretClick();
    void bExportPretClick();

    // ---- centralisation (ProdCompFrmCentralizare.cpp)
    TQlvGlassButton *BAddSpec = nullptr;
    TPopupMenu *PopUpAdd = nullptr;
    TMenuItem *ImportXLS = nullptr, *ImportBCS = nullptr, *CentralizareMatRez = nullptr;
    void BAddSpecClick();
    void CentralizareMatRezClick();
    // The version of list Id chosen ("Versiuni posibile"; one is taken without asking); false for none.
    std::function<bool(int64_t Id, TComponent *Buton)> CereVersiuneLista;
    // The sheet printed through the print dialog. Unset: DoListare("Fisa articol compus").
    std::function<bool(TListProdComp &Lista)> TiparesteLista;
    void BPrintClick();

    // ---- consumed articles from a spreadsheet (ProdCompFrmImportXLS.cpp)
    // One spreadsheet row, resolved.
    struct TRecImportMat
    {
        String Identificator, Obs;
        int64_t CodObiect = 0, UMSec = 0, UMSpec = 0;
        double Cant = 0, Pret = 0, Paritate = 1, D1 = 0, D2 = 0, D3 = 0;
    };
    // The spreadsheet chosen in the open dialog (Fisier holds the folder it starts in); false when cancelled. Unset:
    // the dialog.
    std::function<bool(String &Fisier)> AlegeFisierXLS;
    // The article objects and the derived units of one import, positioned by its rows; null outside an import.
    TQlvDBSQLTable *NArtObj = nullptr, *NUM = nullptr;
    void ImportmaterialedinformatXLSClick();
    // The consumed articles replaced by the rows of a spreadsheet laid out by "ImportXLS.ini" section "MAT".
    void ImportMatXLS();
    // One resolved row (the article objects on its article) as a consumed-article line of the current route line.
    void RezolvaImport(const TRecImportMat &Buf);
    // The design program's exchange files under the add menu's "Import de la interfata BCS" (owned).
    TImpProdKELTA *ImpProd = nullptr;

protected:
    void DoShow() override;
    void DoHide() override;

private:
    void ValoriLinieNoua(const String &Camp);
    // The quantity, price or parity prompt over the engine's article search; true when confirmed.
    bool Cere(TDataSet *Linie, const String &Camp, const String &Text, TDocArticole *Motor);
    // An engine's article selection with the articles module's "only own products" off for the duration.
    void Selecteaza(TDocArticole *Motor, TControl *Sender, bool Multipla);
    void CreeazaMotoare();
    // The current line of Linii deleted through its engine, so that the document totals follow.
    void StergeLinie(TDocArticole *Motor, TDataSet *Linii);
    // The quantity of a line whose article was chosen: through the unit relation (DinRelatii) when the line has
    // one, else the quantity prompt; a confirmed prompt posts the line, a left one cancels its edit.
    void CereCantitatea(TDataSet *Linie, TDocArticole *Motor, void (TFrmProdComp::*DinRelatii)());
    // An engine bound to the header and a line table by the names of the columns it knows (empty: none).
    void LegaMotor(TDocArticole *Motor, TDataSet *Linii, const char *CodLinie, const char *Obiect, const char *Pret,
                   const char *Cant, const char *UM, const char *Den, const char *Paritate);
    void PregatesteMotor(TDocArticole *Motor);
    void CantitatiDinRelatii(TDataSet *Linie);
    void CreeazaControale();
    void CreeazaConexiuni();
    // The labour (with tools), materials and results of a source route line onto the route line Sectie; the
    // source materials' keys and their copies' in Materiale.
    void BagaManMatRez(int64_t Sursa, int64_t SectieSursa, int64_t Sectie, double Factor, bool Cumul,
                       std::map<int64_t, int64_t> &Materiale);
    void BagaMas(int64_t Sursa, bool Cumul);
    void BagaNorme(int64_t Sursa, double Factor, bool Cumul, const std::map<int64_t, int64_t> &Materiale);
    // A norm appended with its key, recipe and marks; a new norm material's norm and recipe.
    void NormaNoua();
    void ImpliciteNormaMat(TDataSet *Linie);
    void VizibilitatePreturi();
    void CreeazaManopera();
    // The search of all recipes beside Ancora; the chosen recipe's key to Copiaza, a clock running meanwhile.
    void CopiazaDinCautare(TWinControl *Ancora, const String &Ceas, const std::function<void(int64_t)> &Copiaza);
    void CreeazaFisa();
    void CreeazaPreturi();
    void CreeazaCentralizare();
    // The lines of Linii that describe the same object and dimensions (the fields Cheie) merged into the first one:
    // Sume summed, the larger price kept, the value recomputed when the table has one; then numbered from 1.
    void Centralizeaza(TDataSet *Linii, const char *CheieLinie, std::initializer_list<const char *> Cheie,
                       std::initializer_list<const char *> Sume);
    // The new price P of a material line: its price before the add-ons, with them, in the recipe's currency, value.
    void PretMaterial(TDataSet *Linie, double P);
    // The labour lines of the current route line with operation number NrOp (Faca: not that key).
    int NrInGrup(int64_t NrOp, int64_t Sectie, int64_t &MaxDetalii, int64_t Fara = 0);
    // The servicing duplicates of the current line: N - 1 more lines of its group.
    void Dubleaza(int N);
    // The value copied from the current labour line to every line (the title buttons).
    void Multiplica(const std::function<void(TDataSet *Din, TDataSet *In)> &Copiaza);
    // The work place of a section that has only one of kind 0, on the current line.
    void LocUnicAlSectiei();
    bool FInchis = false;
};

// Registers the recipe window: its class name, the document type 504 for the document layer and the generator.
void InregistreazaRetete();
