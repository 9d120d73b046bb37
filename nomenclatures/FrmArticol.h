#pragma once
// The article card ("Articole: bunuri si servicii"): the article, its monthly taxes, attributes and objects, the
// objects' prices by price category and subunit, discount categories; the generation of objects from attribute
// values and the copy of the prices to other subunits with the price-change documents that revalue their stock.
// The articles module owns the tables; the card binds them, checks choices and carries the commands.

#include "framework/controls/QlvDBEditForm.h"
#include "nomenclatures/ArticolCard.h"

#include "session/ConstGlobals.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TCheckBox;
class TDataSource;
class TField;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBActiveCombo;
class TQlvDBActiveMemo;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TEDefObjAtr;
class TQlvDBDefNavigatorToolbar;
class TQlvPaintedPanel;
class TValidareCont;
class TListBox;
class TSpeedButton;
class TPopupMenu;
class TMenuItem;
class TCodeManager;
class TSelectLimba;
class TCustomForm;
class TControl;
class TAcceleratorObj;

// Packaging prices of one price row: (Lei, Valuta) by the packaging unit's code as text.
using TListaPretAmb = std::map<String, std::pair<double, double>>;

// A field's value as the object memo lists it: "[Blob]" for binary or unreadable values.
String TextCampMemo(TField *F);

class TFrmArticol : public TQlvDBEditForm, public TArticolCard
{
public:
    explicit TFrmArticol(TComponent *AOwner);
    ~TFrmArticol() override;
    String ClassName() const override { return "TFrmArticol"; }

    // ---- frame ----
    TPanel *PTop = nullptr, *Patribute = nullptr, *PanelObj = nullptr, *pPreturiFirma = nullptr,
           *pPreturiSubunit = nullptr, *PAddDelPretM = nullptr;
    TQlvDBActiveEdit *edDen = nullptr, *edMasa = nullptr, *edVolum = nullptr, *EIncrement = nullptr;
    TLabel *LIncrement = nullptr, *LArhiva = nullptr;
    TPageControl *tabArt = nullptr, *tabInfo = nullptr;
    TTabSheet *pGenerale = nullptr, *pAlteCaract = nullptr, *pgViewAll = nullptr, *PDiverse = nullptr,
              *PPreturi = nullptr, *PcategDiscount = nullptr, *PFurnClienti = nullptr, *pLunare = nullptr,
              *pTraduceri = nullptr;
    TCheckBox *ChkAtrib = nullptr;
    TQlvDBGrid *grdAtrib = nullptr, *grdAtrObj = nullptr, *GObj = nullptr, *GPretM = nullptr, *GCatDisc = nullptr,
               *gCaract1 = nullptr, *GrdNArt1 = nullptr;
    TQlvDBActiveRadioGroup *tipserie = nullptr, *rgTip = nullptr;
    TQlvDBLookup *bMasca = nullptr, *bTva = nullptr, *bUM = nullptr;
    TQlvGlassButton *btAddAtrib = nullptr, *btDelAtrib = nullptr, *btAddAtribVal = nullptr, *btDelAtribDel = nullptr,
                    *btCombinatiiAtr = nullptr, *QlvDBButton5 = nullptr, *QlvDBButton6 = nullptr, *BMultiplic = nullptr;
    TDataSource *DSArt1 = nullptr, *DSArtAtr = nullptr, *DSArtObj = nullptr, *DSVNArtObj = nullptr,
                *DSVNAtrObj = nullptr, *DsArtObj1 = nullptr, *DSAtrObj = nullptr, *DSPretM = nullptr,
                *DSPretMAmb = nullptr, *DsCriteriiDisc = nullptr, *DSArtImplicit = nullptr, *DSNArtObjImp = nullptr;
    TQlvDBDataConnection *DCTva = nullptr, *DCUM = nullptr, *DsCatPret = nullptr, *DCAtribut = nullptr;
    // ---- lookups (each allocates its module on first use) ----
    TQlvDBDataConnection *DCClasa = nullptr, *DCNUM1 = nullptr, *DCNUM2 = nullptr, *DCTipCont = nullptr,
                         *DCGest = nullptr, *DCProd = nullptr, *DCAnaliza = nullptr, *DCAnalizaNod = nullptr,
                         *DCAtribVal = nullptr, *DCMoneda = nullptr, *DCBanci = nullptr, *DCCont = nullptr,
                         *DSUMAmbalare = nullptr, *DCCli = nullptr, *DCSubunit = nullptr, *DCSubunitO = nullptr,
                         *DCCaract = nullptr, *DCCategArtTI = nullptr;
    std::unique_ptr<TValidareCont> ValidareCont;
    TQlvDBLookup *BClasa = nullptr, *bUM1 = nullptr, *bUM2 = nullptr, *BContServiciu = nullptr, *bProd = nullptr,
                 *bTaraOrig = nullptr, *bCaract = nullptr, *bCategArtTI = nullptr, *bNodAnaliza = nullptr,
                 *lkbMoneda = nullptr;
    // a class with subclasses cannot be chosen
    bool BClasaValidate(TDataSet *Clasa);
    // the values search lists the current attribute's values, on the current value
    void SetRangeAtrib(TDataSet *Valori);
    // the management units search lists those of the default row's subunit
    void ViewMicBeforeShowSearch();

    // ---- monthly panels, navigator, object grids ----
    TQlvPaintedPanel *PTaxeTitlu = nullptr, *PTaxeVal = nullptr, *PInterval = nullptr, *PTaxeTitlu1 = nullptr,
                     *PDetalii1 = nullptr, *pInterval1 = nullptr;
    TLabel *LPerioada = nullptr, *lPerioada1 = nullptr;
    TQlvDBGrid *grdArtObj = nullptr, *gObjImp = nullptr, *GLangTrad = nullptr;
    TQlvGlassButton *BViewInterval = nullptr, *bViewInterval1 = nullptr, *QlvDBButton7 = nullptr,
                    *QlvDBButton8 = nullptr, *BStocSub = nullptr, *bIntrastat = nullptr, *BCPV = nullptr;
    TQlvDBDefNavigatorToolbar *ArtNavigator = nullptr;
    TDataSource *DsLangTrad = nullptr, *DSNArtObjSubunit = nullptr;
    // The memorised object (its row, when one is memorised).
    TDataSet *MemoBuffer = nullptr;
    bool FromObjView = false;
    void BViewIntervalClick();
    void bViewInterval1Click();
    // Op: a TQlvDBNavigatorOperation
    void ArtNavigatorBeforeOperation(int Op);
    void ArtNavigatorAfterOperation(int Op);
    void DSVNArtObjRecordChanged();
    void ShowDimensiuni();
    void ShowServ();
    // Brush and font of an object row, by whether it is the current object and the memorised one; false: the
    // grid's own colours.
    bool GObjCulori(int64_t CodObiect, bool Curent, uint32_t &Brush, uint32_t &Font) const;
    // The row of the session's subunit among the per-subunit object defaults.
    static bool GObjImpCulori(int64_t CodSubunit, uint32_t &Brush, uint32_t &Font);
    // The procurement ("CPV") and customs ("NC") code pickers over the current object's code.
    void BCPVClick();
    void bIntrastatClick();

    int64_t OldGSubunit = 0;
    int FullHeight = 0;
    bool Blind = false, PretLeiAutomat = false, CodVamalgeneric = false, InPreluareFromGeneric = false;
    int64_t CodExternAtrib = 0;

    static String GetTipArticolHint(const String &Tip);
    // The rights and the session's subunit on the pages; the name locked for an existing article without
    // "MODIDENART".
    void AplicaDrepturi();
    void SetDenReadOnly();
    void ShowSerie();
    // A changed column of the article row.
    void BaseDSDataChange(TField *Field);
    void BaseDSRecordChanged();
    void DSArtAtrDataChange(TField *Field);
    // The VAT type the lookup stands on: refused (with its message) when inactive in the working month.
    bool TvaValida(TDataSet *Tva);
    // The attributes box changes only while the article is edited, and is unticked only without attribute rows.
    bool ChkAtribChanging(bool Bifat);
    void ChkAtribClick();
    // Only the active objects, or all of them.
    void ShowObiecte(bool DoarActive);

    // ---- prices by category and subunit ----
    // A price category chosen for the current price row; false when refused.
    bool OnChooseCateg(TDataSet *Categorie);
    bool SelectieValidaCateg(int64_t CodCatPret);
    void GPretMEditButtonClick(const String &Coloana);
    void AnuleazaImplicite();
    void DSPretMDataChange(TField *Field);
    void DSPretMRecordChanged();
    void InitPreturiImplicite(TListaPretAmb *Lista);
    void GetListaPretAmb(int64_t CodPretM, TListaPretAmb &Lista);
    void SetListaPretAmb(int64_t CodPretM, const TListaPretAmb &Lista, double Proc);
    void PUDinImplicit(TDataSet *aPretM, const TListaPretAmb *Lista);
    void AplicaProcente(TDataSet *ListaAmb) override;
    // The object's sale rounding as a rounding code (0 counts as 5).
    int RotunjireObiect() const;
    // A partner chosen for the object's partner rows: appended while several are added (flgSelMultiCli), else the
    // current row changed; false when the object has the partner already.
    bool OnChooseCli(TDataSet *Partener);
    bool flgSelMultiCli = false;
    // The per-subunit defaults' subunit choices; Exceptie: the object-default row being edited.
    bool SelectieValidaSubunit(TDataSet *Detaliu, int64_t CodSubunit, int64_t Exceptie);

    // ---- attributes and generated objects ----
    bool DCAtribOnChoose(int64_t CodAtribut);
    bool StergereValida();
    void btDelAtribClick();
    void btAddAtribValClick();
    void btDelAtribDelClick();
    void StergeDetalii();
    void DefinesteAtributeObiect(bool CombinatiiAtribute);
    // Applies what the dialog gives back (its one-object work table or its combinations).
    void SeteazaAtribute(TEDefObjAtr &Dlg, bool CombinatiiAtribute);
    bool ContinuaGenerare(int N);
    String MakeCodExtern(int64_t CodObiect);
    void AdaugaPretMultiplu(int64_t CodGeneric, int64_t CodObiect);
    void AdaugaPretMultipluAferentGrupa(int64_t CodGeneric, int64_t CodObiect);
    void PreiaValoriObiectGeneric(int64_t CodGeneric);
    void PreiaColeteObiectGeneric(int64_t CodGeneric, int64_t CodObiect);
    void PreiaNartAmbGeneric(int64_t CodGeneric, int64_t CodObiect);
    void PreiaExtensiiObiectGeneric(int64_t CodGeneric, int64_t CodObiect);
    // The generic object (first without attributes); 0 when none.
    int64_t ObiectGeneric();
    String GetDenObiectGeneric(int64_t aCodGrupa);

    // ---- prices to other subunits ----
    void ExportPretAlteSubunit() override;
    bool Suprascriu_Pret_Zero();
    bool SelectareSubunitati();
    void GenereazaModifPret();
    void GenModifPretSub(int64_t CodSubunit);
    String MesajDocumente;

    static int64_t Constanta(const String &Simbol);
    static String ConstantaText(const String &Simbol);

    // ---- medicine data, traceability export, copy of object characteristics ----
    // "Prel.info" beside the CNAS code: the medicine's data from the national nomenclatures into the object.
    TQlvGlassButton *WButton = nullptr;
    TMenuItem *N_Trace2 = nullptr, *ExportcatresistemulTRACE21 = nullptr;
    void CreeazaComenziMedicamentTrace();
    void WButtonClick();
    bool ExistaCategoriePretDinConstanta(int64_t CPretZero);
    void SeteazaPretZeroInDSPreturi(int64_t CPretZero, double PretZero);
    // Answers the pick list of imported medicine lists (their dates, oldest first) in place of the dialog: the
    // chosen entry, -1 for none.
    std::function<int(const std::vector<String> &Liste, int Preselectat)> AlegeListaMedex;
    void ExportcatresistemulTRACE21Click();
    void DoExportTrace();
    // The item shown only with "Trace2" 1, enabled once the article was saved or while browsing.
    void ActualizeazaComandaTrace2();
    // The current object's characteristics copied to other objects of the article (one modal dialog).
    void ExportCaracteristiciObiect();
    // "Obiect curent:export caracteristici" and the serial masks lookup, whose rows open in TFrmMascaSerii.
    TQlvGlassButton *bConfigObj = nullptr;
    TQlvDBDataConnection *DCMasca = nullptr;
    void bConfigObjClick() { ExportCaracteristiciObiect(); }

    // ---- article objects ----
    // Memo and import of an object's characteristics, storage modes, optional items, per-subunit defaults,
    // compensation, logistics export; packaging prices and the object at partners; barcodes and codes.
    TListBox *MemoList = nullptr;
    TLabel *LSursa = nullptr;
    TQlvGlassButton *BMemo = nullptr, *QlvDBButton4 = nullptr, *BLivr = nullptr, *BAmb = nullptr,
                    *BStocSubunit = nullptr, *bAddArtAmb = nullptr, *BDelArtAmb = nullptr, *bAddCodExtAlt = nullptr,
                    *bDelCodExtAlt = nullptr, *bAddCodIntAlt = nullptr, *bDelCodIntAlt = nullptr;
    TQlvDBGrid *GPretMAmb = nullptr, *GNArtCli = nullptr, *GCE = nullptr, *GCI = nullptr;
    TPanel *PCompens = nullptr;
    std::vector<TSpeedButton *> CompensBtns; // "A", "B", "C1", "C2", "C3"
    TPopupMenu *PopUpCodBare = nullptr;
    TMenuItem *Generezcodbare1 = nullptr, *generarecifradecontrol1 = nullptr;
    TDataSource *DsCodExtAlt = nullptr, *DsCodIntAlt = nullptr, *DSNArtCli = nullptr;
    TQlvDBDataConnection *DCModAmb = nullptr, *DCUmPreferata = nullptr, *DCClasaP = nullptr, *DCGame = nullptr,
                         *DsLocatiiGest = nullptr;
    bool PreluareDinClipBoard = false, SolveAll = false, fSkipDataChange = false, fSkipDataChanged = false,
         InPrelucrareCod = false, InclusivNartAmb = false, InclusivCodAlt = false, ScanUdiDiPi = false;
    // The picked entry of the correlated-unit list (index into the entries); -1: the user cancelled. Unset: the
    // list dialog under the partner grid (ListaUMCorelate).
    std::function<int(const std::vector<std::pair<int64_t, String>> &Intrari, int Preselectat)> AlegeUMCorelat;
    int ListaUMCorelate(const std::vector<std::pair<int64_t, String>> &Intrari, int Preselectat);

    void CreeazaObiecte();
    void BMemoClick();
    void QlvDBButton4Click();
    void PreiaValori(TDataSet *Tbl, int64_t CodObiect);
    int64_t GetUMAmbImplicita();
    void BLivrClick();
    void gCaract1Columns2TitleButtonClick();
    void DoOptionale(int64_t Sursa);
    void gCaract1EditButtonClick(const String &Coloana);
    // "Optionale": the optional-items editor of the current object; in edit the object's count follows it.
    void BOptionaleClick();
    void ToateSubunit();
    void SpeedButton5Click(int Index);
    void ReflectaTipCompens(const String &TipCompens);
    void DsArtObj1RecordChanged();
    void DsArtObj1DataChange(TField *Field);
    void DoExportVUZ();

    void BAmbClick();
    void SincronizeazaNartAmb();
    void bAddArtAmbClick();
    // A packaging unit chosen for the current price row; false when refused.
    bool SelectieValidaAmb(TDataSet *Unitate);
    void BDelArtAmbClick();
    bool GPretMAmbEditabil();
    void DSPretMAmbDataChange(TField *Field);
    void DSPretMAmbRecordChanged();
    bool CheckPretMHidden(const String &Coloana);
    void UMPrefBefShow(TDataSet *View);
    void GNArtCliEditButtonClick(const String &Coloana);
    std::vector<std::pair<int64_t, String>> UMSecCorelate();
    void SelecteazaUMSecCorelat();
    void AnuleazaImpliciteCli();
    bool OnChooseClasaPart(TDataSet *Clasa);
    void OnChooseGama(TDataSet *Gama);

    void PopUpCodBarePopup();
    // Focus: the control the code goes to (null: the focused one).
    void EAN131Click(bool EAN8, TWinControl *Focus = nullptr);
    void GenereazaCodBare(int64_t Start, const String &aField, TBarCodeTip TipEAN, bool FromNartAmb,
                          TWinControl *Focus = nullptr);
    void LoadCoduriExistente(TCodeManager *Generator, const String &aField);
    void EAN132Click(TBarCodeTip Tip, TWinControl *Focus = nullptr);
    void PrelucreazaCodBare(const String &aCol);

    void OnBeforeShowLocatiiGest();
    void DSArtImplicitDataChange(TField *Field);
    void DSArtImplicitRecordChanged();
    void gImpliciteColumns1TitleButtonClick();
    void gImpliciteEditButtonClick(const String &Coloana);
    void DSNArtObjImpRecordChanged();
    void DSNArtObjSubunitDataChange(TField *Field);
    void DSVNArtObjDataChange(TField *Field);
    void BStocSubunitClick();
    void CheckSubunitati();


    // ---- equivalence group, translations, extension columns, satellite editors, recipe price ----
    TQlvDBDataConnection *dcGrupa = nullptr, *DCLimba = nullptr, *DCProdCompA = nullptr;
    TQlvDBLookup *BEchiv = nullptr;
    TQlvGlassButton *BAddLimba = nullptr, *BDelLimba = nullptr, *BExtCmd = nullptr, *BOptionale = nullptr,
                    *BColet = nullptr, *BCombinatiiDuri = nullptr, *BCombinatiiDuriObj = nullptr,
                    *BDiscPromoRetail = nullptr, *BPretReteta = nullptr;
    std::unique_ptr<TSelectLimba> SelectLimba;
    void CreeazaSateliti();
    void dcGrupaConnect();
    // The equivalence group the search stands on; false when the choice is refused.
    bool OnChooseEchiv(TDataSet *Grupa);
    // The object joins the chosen group (its former membership goes) with the parity the user types, 1 by default.
    void AfterChooseEchiv(TDataSet *Grupa);
    void DCLimbaConnect();
    void BAddLimbaClick();
    void BDelLimbaClick();
    // A language chosen for the current object; a second translation in one language is refused.
    void OnSelectLimba(TDataSet *aDataSet);
    void BExtCmdClick();
    void OnSaveExtensii();
    void BColetClick();
    // DinObiect: the button of the objects page (dimensions of the current object) instead of the article's.
    void BCombinatiiDuriClick(bool DinObiect);
    void CheckPosturiRetail();
    void BDiscPromoRetailClick();
    void DCProdCompAConnect();
    void BPretRetetaClick();
    // The chosen recipe's price, by "TipCoefIndirecte", into the current price row.
    void AplicaPretReteta(TDataSet *Reteta);
    void BMultiplicClick() { ExportPretAlteSubunit(); }
    // Where a satellite editor opens: next to the clicked button.
    void PozitioneazaEditor(TCustomForm *Editor, TControl *Buton);


    // ---- templates, object names and small commands ----
    TQlvDBDataConnection *DCTari = nullptr, *DCPerisabil = nullptr, *DCCentreCost = nullptr;
    TQlvGlassButton *QlvNiceButton1 = nullptr, *BMesInactiv = nullptr, *BColor = nullptr;
    TPopupMenu *PopupQuelvar = nullptr, *PopUpInfoLuna = nullptr;
    TMenuItem *SalvareDate = nullptr, *Restaurare = nullptr, *TabeleQuelvar1 = nullptr, *Mulpliplica1 = nullptr;
    // The monthly field whose value "Multiplica valoare curenta la toate obiectele" copies.
    String FieldInfoLuna;
    void CreeazaSabloane();
    // Whether the card's main source is in edit, insert or set-key state.
    bool SursaInEditare() const;
    void PopupQuelvarPopup();
    void SalvareDateClick();
    void RestaurareClick();
    void TabeleQuelvar1Click();
    // Every object's name rebuilt from its attribute values in the attributes' current order.
    void ReordoneazaAtribute();
    void grdAtrObjColumns0TitleButtonClick();
    void GCaract1CancelAllFilters();
    // Whether the overview grid may fill the column down from the current value (the user is asked).
    bool CaractCanStartAutocomplete(const String &Caption);
    void DSArtObjDataChange(TField *Field);
    // A right click on a monthly control: Camp is its field of the objects' monthly rows.
    void EPretRefMouseDown(const String &Camp, int X, int Y);
    void Mulpliplica1Click();
    void PropagaInfoluna(int64_t aCodObiect);
    void QlvDBButton3Click();
    // A statistical or web class may be stored only without subclasses.
    bool QlvDBLookup12Validate(TDataSet *Clasa);
    bool QlvDBLookup2Validate(TDataSet *Clasa) { return QlvDBLookup12Validate(Clasa); }
    // After a class of characterization is chosen: its name put before the article's when the class says so.
    void BClasaComeback(TDataSet *Clasa);
    void BColorClick();
    void BMesInactivClick();
    void BArhivaClick();

    // ---- object generation from inactive objects, statistical and web classes, colour and archive buttons ----
    TQlvDBDataConnection *DCClasaS = nullptr, *DCClasaW = nullptr;
    // "Clasificare statistica" and "Clasa WEB"
    TQlvDBLookup *QlvDBLookup12 = nullptr, *QlvDBLookup2 = nullptr;
    TQlvGlassButton *BObj = nullptr, *BArhiva = nullptr, *BWiz = nullptr;
    void CreeazaGenerareClase();
    void DCClasaSConnect();
    void DCClasaWConnect();
    // The article's name and the current object's external code from an inactive object with attributes.
    void BObjClick();
    // The card's recorded-actions object over ArtNavigator, kept in the articles module while the card lives,
    // its message handler the application's message hook.
    struct TAcceleratorCard
    {
        TAcceleratorObj *Obiect = nullptr;
        ~TAcceleratorCard();
    } Accelerator;
    void CreeazaAccelerator();
    // Starts the accelerator's recorded wizard (the button shows with the session's AccesImportDate).
    void BWizClick();
    // LArhiva: the number of files attached to the article.
    void ArataNrArhiva();

    // ---- taxes of the monthly descriptions, discount categories, journal of the card's searches ----
    TQlvDBDataConnection *DCAccize = nullptr, *DCTaxa1 = nullptr, *DCTaxa2 = nullptr;
    TQlvDBLookup *bAccize = nullptr, *bAccizeDVI = nullptr, *bTaxa1 = nullptr, *bTaxa2 = nullptr;
    void CreeazaTaxe();
    // The discount page: the current object's criteria with the category each links it to now.
    TQlvGlassButton *BDelDiscount = nullptr;
    void CreeazaDiscount();
    void DsCriteriiDiscRecordChanged();
    // Breaks the current object's link to the criterion's current category and clears it from the criterion.
    void BDelDiscountClick();
    // Removes the links to a category of the object (criteria by object) or of the article's class (others).
    void RupeLagaturiDiscount(int64_t CodDiscount, int64_t CodObiect);
    // "+" of the attributes and of the prices: several rows from one search.
    void btAddAtribClick();
    void DCAtribAfterChoose(int64_t CodAtribut);
    void QlvDBButton5Click();
    // "+" and "-" of the partners grid; a search that adds no partner opens the partner classes.
    TQlvGlassButton *QlvDBButton1 = nullptr, *QlvDBButton2 = nullptr;
    void QlvDBButton1Click();
    void QlvDBButton2Click();
    int RanduriParteneri();
    // The progress over the top panel while objects are generated (Maxim 0 removes it).
    TPanel *PProgres = nullptr;
    void ArataProgres(int Maxim);
    void AvanseazaProgres(int Pozitie);
    // The name takes the article's colour, or a light grey without one.
    static uint32_t CuloareDenumire(int64_t Culoare);
    void SetDenColor();
    static String DenumireUM(int64_t CodUM);
    // The prices panel's caption, "%s" the principal unit's name.
    void CaptiePreturi(const String &Format);
    // The rules the show applies after the pages are laid out.
    void CompleteazaAfisare();
    void tabInfoChange();
    void CreeazaCampuriDiverse();
    // The subunit's stock-limit percentages, the monthly values beyond the prices, the partners' listed-code kinds
    // and the translation memos.
    TQlvDBActiveEdit *edProcMin = nullptr, *edProcMed = nullptr, *edProcMax = nullptr;
    TQlvDBActiveCombo *cmbTipPretMax = nullptr;
    TQlvDBActiveMemo *RObs = nullptr, *RAv = nullptr;
    int64_t FRecodificareArtCodOfe = 0;
    void CreeazaLunareTraduceri();
    // The subunit's percentages take a row under its limits: the page's controls below move down by it.
    void LocProcenteSubunit();
    // A right click on the max-price kind combo, at screen point X, Y.
    void ComboMouseDown(int X, int Y);
    // "cod oferta" is listed only while the firm recodes articles by their offer code.
    void AplicaRecodificareCodOferta();
    void BaseDSStateChange();
    // The packaging views list the article's principal unit's units; without a principal unit the choice stops
    // with its message.
    int64_t UMPrincipalaArticol() const;
    bool BUMAmbalareClick();
    void RefreshViewUMAmbalare();

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    void CreeazaPagini();
    void LegaSurse();
    void ConecteazaLookupuri();
    void CreeazaLookupuri();
    void CreeazaPagina2();
    void AlegeCodArt(const String &Lista, const char *Camp, int32_t Nivel);
    TDataSet *PretM() const;
    bool FInChkAtrib = false;
};

// Opens articles by code from anywhere (document type 501) and makes the card the article views' edit form.
void InregistreazaArticolDoc();
