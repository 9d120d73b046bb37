#pragma once
// The offer window: one edit form over the offers module for offers to clients (50) and from suppliers (51); the
// module's type decides the kind. Creation reads the kind's constants and builds the caches, showing lays the
// window out for the kind and the user's rights and builds the line engines, the first activation takes over the
// lines of an older offer, the navigator's hooks apply the discounts before a save and follow the saved supplier
// offer; the header side picks the partner or partner class with their details, follows header changes and
// guards the currency.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class TBCS;
class TColumn;
class TRichEdit;
class TDataSet;
class TDataSource;
class TDiscountIesObj;
class TDocArticole;
class TField;
class TAddNewDoc;
class TComandDB;
class TForm;
class TFrmComenzi;
class TFrmFisaMas;
class TLabel;
class TImportLiniiDoc;
class TListOferta;
class TMemTable;
class TMenuItem;
class TOfertaDB;
class TPanel;
class TPopupMenu;
class TPretVanzare;
class TQlvActiveLabel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBActiveMemo;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TQlvTouchButton;
class TRelatieUMSpecObj;
class TValidarePartener;

class TFrmOferta : public TQlvDBEditForm
{
public:
    explicit TFrmOferta(TComponent *AOwner);
    ~TFrmOferta() override;
    String ClassName() const override { return "TFrmOferta"; }

    TOfertaDB *Modul() const;
    bool Client() const;
    bool Furnizor() const;

    // ---- controls
    TPanel *PTop = nullptr, *PHeader = nullptr, *PPartener = nullptr, *PClasaPart = nullptr, *PTotaluri = nullptr,
           *PLinii = nullptr;
    TQlvPaintedPanel *PRedCross = nullptr, *POpBloc = nullptr, *PValDoc = nullptr, *PValAchiz = nullptr,
                     *PValMarja = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BExpert = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    TQlvDBLookup *BPart = nullptr, *BSediu = nullptr, *BCodFiscal = nullptr, *BContact = nullptr,
                 *BClasaPart = nullptr, *BMoneda = nullptr, *BAgent = nullptr, *BComisionar = nullptr, *BAuto = nullptr,
                 *bAnaliza = nullptr, *BCarnetDoc = nullptr;
    TQlvDBActiveEdit *RNrDoc = nullptr, *RData = nullptr, *QlvDBActiveEdit1 = nullptr, *RDataStart = nullptr,
                     *RDataEnd = nullptr, *QlvDBActiveEdit5 = nullptr, *RObs = nullptr, *edProc = nullptr;
    TQlvDBActiveCombo *StareRestituire = nullptr;
    TQlvDBActiveCheckBox *QlvDBActiveCheckBox2 = nullptr, *ckFinaliz = nullptr, *chkClaseP = nullptr,
                         *ChkOperat = nullptr, *ChkBlocat = nullptr, *ChkAnulat = nullptr;
    TQlvGlassButton *BEnd = nullptr, *bSold = nullptr, *BDiscPart = nullptr, *bDiscount = nullptr, *BDoc = nullptr,
                    *BMaketa = nullptr, *BQuelvar = nullptr, *BPrint = nullptr, *BProforma = nullptr,
                    *BDiscMaj = nullptr, *Baprobari = nullptr, *BPretIntrare = nullptr, *BAddSpec = nullptr,
                    *BFindText = nullptr, *BFindTextNext = nullptr, *bAddArt = nullptr, *BDelArt = nullptr,
                    *bCompareOfe = nullptr, *BToWord = nullptr, *BExtIes = nullptr;
    TLabel *lProc = nullptr, *LDimensiuni = nullptr, *lLegenda = nullptr;
    TQlvDBGrid *LArtDoc = nullptr;
    TQlvDBDataSource *DsOferta1 = nullptr, *DSOferta1Ext = nullptr, *DsOfertaExt = nullptr, *DSExtMaster = nullptr,
                     *DSExtDetail = nullptr;
    TPopupMenu *PopupDoc = nullptr, *PopupLink = nullptr, *PopupQuelvar = nullptr, *PopUpAdd = nullptr,
               *PopupCodOferta = nullptr;
    TMenuItem *Importarticoledepeoferteclienti1 = nullptr, *ImportOferteFurn = nullptr,
              *Generarecomandacatreclient1 = nullptr, *Importdatecertificatedinalteoferte1 = nullptr,
              *ImportOferteInFormatXLS1 = nullptr, *Actualizarecomenzicupreturidinoferta1 = nullptr,
              *Importdincomenzileclientului1 = nullptr, *Importarticoledepeiesiricatreclientulcurent1 = nullptr,
              *Importarticoledepeintraridelafurnizorulcurent1 = nullptr, *Mesagerie1 = nullptr,
              *CodOfeCodExtern = nullptr, *CodOfeCodGrEchiv = nullptr, *MenuItem1 = nullptr, *abeleQuelvar1 = nullptr;
    TQlvDBDataConnection *DCPart = nullptr, *DCMonede = nullptr, *DsLocatii = nullptr, *DSCodFiscal = nullptr,
                         *DSPersC = nullptr, *DCPers = nullptr, *DCComisionar = nullptr, *DCClasePart = nullptr,
                         *DCMasini = nullptr, *DCAnaliza = nullptr, *DCAnalizaNod = nullptr, *DCCentreCost = nullptr,
                         *DCAllGest = nullptr, *DsCatPret = nullptr, *DCProiect = nullptr, *DCCarnetDoc = nullptr,
                         *DCConst = nullptr;
    // A column of the lines' grid by field name; null when there is none.
    TQlvDBColumn *Col(const String &Camp) const;

    // ---- state
    int64_t OldPart = 0, OldClasaP = 0;
    int32_t OldIdxLocal = 0;
    double OldCantMin = 0, OldCantMin1 = 0;
    TValidarePartener *ValidarePart = nullptr;
    TMemTable *dsArtCli = nullptr, *dsArtCant = nullptr, *dsArtPret = nullptr;
    bool flgFromImport = false, flgFromImportOfe = false, flgFromImportIes = false, flgFromImportIntr = false,
         flgFromImportGama = false, flgAfterArt = false, flgValidareDuplicat = false;
    int32_t FRecodificareArtCodOfe = 0;
    int64_t FCodObiectCurent = 0;
    int32_t OfeCatPretRef = 0;
    TRelatieUMSpecObj *UMSpecObj = nullptr, *UMSpecOptimObj = nullptr;
    int64_t CodArtDisc = 0;
    bool fSkipFromPost = false, fZileSiDiscSelArt = false, SkipMasterChange = false, Activated = false,
         OperatorAtentionat = false, DoarCuOfertaFurn = false, AprobariOferta = false;
    bool flgFromModiPU = false, flgFromModiPretUM1 = false, inModiPretRealManual = false, inModiDiscManual = false;
    TDocArticole *DocArtObj = nullptr;
    TDiscountIesObj *DiscObj = nullptr;
    TPretVanzare *PretObj = nullptr;
    bool BlindInfoStoc = false;
    bool ValidTermenLivr = false;
    int32_t ZileLivr = 0, ExclSupl = 0, ZileVal = 0;
    bool NoDialogSelAll = false;
    TBCS *BCS = nullptr;
    int64_t CodOptionale = 0;
    bool DimArtreadOnly = false;

    // ---- the set-up, lifecycle and navigation
    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormActivate(TObject *Sender);
    void QlvDBEditFormClose(TObject *Sender);
    void QlvDBEditFormDestroy(TObject *Sender);
    void QlvDBEditFormKeyDown(TObject *Sender, uint16_t &Key);
    void QlvDBEditFormResize(TObject *Sender);
    void BaseDSStateChange(TObject *Sender);
    void NavToolBeforeOperation(TComponent *Sender, TQlvDBNavigatorOperation Op);
    void NavToolAfterOperation(TComponent *Sender, TQlvDBNavigatorOperation Op);
    void BeforeBCSImpStart();
    void AfterLinieBCSImportata(TDataSet *DataSet);
    void AfterBCSImpDone();
    void CreateDSArt();
    void RefreshDsArt();
    void CheckObiecteEditabile();
    void InitDocArtContext();
    void InitDiscObjContext();
    void InitBCSContext();
    void SetCommonInfo() override;
    void checkRequirementsForTaxConstraints();
    void PreiaDinOfertaVeche();
    void BeforeShowCC();
    void BDocClick();
    void BMaketaClick();
    void BQuelvarClick();
    void Mesagerie1Click();
    void BFindTextClick();
    void BFindTextNextClick();
    void PopUpAddPopup();

    // ---- the header
    void BPartComeback(TObject *Sender);
    void DoAfterPartSelectat(TDataSet *DataSet);
    void DoDetaliiPartener();
    void AfterLocatieChoosen(TDataSet *Sender);
    bool AcceptSchimbareAgent();
    void BClasaPartComeback(TObject *Sender);
    void DoAfterClasaPSelectata(TDataSet *DataSet);
    void SchimbaCaractClient();
    void ShowHideBeneficiar();
    void AfterMasterTableRecordChanged();
    void BaseDSRecordChanged(TObject *Sender);
    void BaseDSDataChange(TObject *Sender, TField *Field);
    void CodExOfeTitleButtonClick();
    void RefaCodOferta(const String &vFieldObj);
    // false when the currency lookup must stay shut
    bool BMonedaClick();
    void bSoldClick();
    void BEndClick();
    void BSediuClick();
    void BCodFiscalClick();
    void BContactClick();

    // ---- the handlers of the lines, discounts, purchase prices, orders and approvals
    void BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect);
    void AfterArticolSelectat(TDataSet *DataSet);
    // the current line's article and break released from the counts (and its client codes cleared)
    void EliberezaContoare(bool CuCoduri, bool CuTreapta);
    // a data panel over one field of the current line (over Cautare's search form when known); 1 when confirmed
    int CerePanou(TDataSet *Cautare, const String &Camp, const String &Text, const String &Nume);
    bool ConditieResetarePret();
    bool ConditiePret();
    void SolvePret();
    // the line's reference price as it would be taken
    double SolvePretRef();
    void PropagaExtDinArt();
    void CereValoriExtensieOferta1Ext(TDataSet *Cautare);
    void GetInfoStocArticol(TRichEdit *Lista);
    void bAddArtClick();
    // lines from a measurement sheet of one article
    void Adaugaredinfisademasuratori1Click();
    // after a line another source added: a break counted twice goes (duplicates validated), the taxes checked
    void AfterLinieOfertaImportata(TDataSet *DataSet);
    // the lines of another offer of kind vTip (50, 51) with their codes, as far as the user answers
    void ImportOferta(int32_t vTip);
    void ImportOferteClick();
    void ImportOferteFurnClick();
    // the source-views module's lines (client offers into a supplier offer, the partner's client orders) through
    // the line-import object
    void PreluareLinii(int32_t TipSursa, int32_t TipDest, bool DinComenzi, const String &Titlu, int64_t Part);
    void Importarticoledepeoferteclienti1Click();
    void Importdincomenzileclientului1Click();
    // the articles sold to (Iesiri) or bought from the partner, one line per article chosen
    void ArticoleDinDocumente(bool Iesiri);
    void Importarticoledepeiesiricatreclientulcurent1Click();
    void Importarticoledepeintraridelafurnizorulcurent1Click();
    void OnChooseArtIesire(TDataSet *DataSet, bool &CanChoose);
    // the offer's additional-information tables in the configurable-tables editor
    void BExtIesClick();
    // the certificate dates of another offer's lines on the lines of the same article, unit and quantity
    void ImportDateCertifOferta(int32_t vTip);
    void Importdatecertificatedinalteoferte1Click();
    // a certificate date of the current line into every following line (asked)
    void CopiazaDataCertificat(const char *Camp, const String &Text);
    void DataCertifITitleButtonClick();
    void DataCertifFTitleButtonClick();
    // the offer as a template of its kind, a template into a new offer, the crash copy of a new offer and back
    void SalvareSABLONClick();
    void ImportdinSABLONClick();
    void SalvareDateClick();
    void RestaurareClick();
    // the module's line counter set after the last line loaded
    void UltimaLinie();
    void BDelArtClick();
    void GetCantFromRelatiiUM();
    void OnInitRelatiiUM(TObject *Sender);
    void OnSaveRelatiiUM(TObject *Sender);
    void DsOferta1DataChange(TObject *Sender, TField *Field);
    void DsOferta1RecordChanged(TObject *Sender);
    // the reactions of DsOferta1DataChange
    void ArticolSchimbat(int64_t CodObiect);
    void CantitateSchimbata();
    void CoduriClient();
    void Marja();
    void PretSchimbat(bool ParitateSchimbata);
    void AplicaAdaos();
    void ResetAchizitie();
    void RefreshTotaluri();
    // positions dsArtCant on the article's break when it is counted
    bool GasesteTreapta(int64_t CodObiect, double CantMin, double CantMin1) const;
    // the discount line and the header's value after a line's value changed
    void RecalculDiscLinie();
    // the net value of the lines other than the discount line
    double BazaDiscount() const;
    void bDiscountClick();
    void BDiscPartClick();
    void ProcAdaosTitleButtonClick();
    void ProcDiscountTitleButtonClick();
    void CopiazaProcentul(const char *Camp, const String &Marire, const String &Diminuare, TQlvDBColumn *Coloana);
    // a lines' column read-only by design (as first seen)
    bool ReadOnlyDesign(TColumn *c);
    void RecalculPAchiz();
    // both dates the supplier offers are searched by; the missing one asked
    bool TestDateAchiz();
    // the current line's candidate supplier offer lines, cheapest first
    String SqlOferteFurn() const;
    // the supplier offer line chosen among the candidates; -1 when none
    int64_t AlegeOfertaFurn(TDataSet *Candidati);
    // the purchase price from the class's offer percentage; false when the class has none
    bool PretDinClasa(double &PretAchiz);
    void ChoosePretAchiz(double &PretAchiz);
    // ---- the lines grid
    void LArtDocEditButtonClick();
    void Reteta();
    // The line's project among its article's (DCProiect's lookup): the line takes the functional project or the
    // hidden copy of the one chosen, and that project's root recipe and price.
    void AlegeProiectLinie();
    // the production section of the subunit (asked among several); 0 when none
    int64_t AlegeSectie();
    void CalculPretAutomat();
    void PreiaPretDinReteta();
    // the current line's position in the offer (and in dsArtPret)
    void SetIdxLocal(int32_t Nou);
    void MutaLinia();
    void LArtDocColumns36TitleButtonClick();
    void ZileTitleButtonClick(const char *Camp, const char *Text);
    void ZileLTitleButtonClick();
    void ZileCTitleButtonClick();
    void CantOptimTitleButtonClick();
    void LArtDocDblClickInPoint(TPoint Punct);
    void BMasaClick();
    // the navigator's Edit button pointed at from a title that needs the offer in edit
    void StopNeeditabil(TQlvDBColumn *Coloana);
    void BPretIntrareClick();
    void LArtDocPUTitleButtonClick();
    void BDiscMajClick();
    // the supplier orders the saved offer covers take its prices (spProcName: the offer package's procedure)
    void updateComandaXOferta(const String &spProcName);
    void Actualizarecomenzicupreturidinoferta1Click();
    void updatePretComandaFromOfertaClick();
    // a new client order from the offer: its header and lines when appended, its quantities at its first activation
    void Generarecomandacatreclient1Click();
    void GenerareComanda(TObject *Sender);
    void OnActivareComanda(TFrmComenzi *Comanda);
    // editing allowed under the approval levels (always without them)
    bool SetAccesNivelAprobare();
    int32_t StareAprobareNivel(int32_t Nivel) const;
    void CheckAprobari();
    void BaprobariClick();
    // optionals and ranges
    void AdaugaLinieOptional(double Cant, int64_t CodObiect, double CantBaza);
    void ProceseazaOptionale(bool CuBaza, const String &DenBaza, double CantBaza);
    void OptionaleClick();
    void Optionalepentruliniacurenta1Click();
    void OnChooseGama(TDataSet *DataSet, bool &CanChoose);
    void AllArtFromGamaClick();
    // printing, the pro-forma, the comparison, the export and the inspection tools
    // the print's watermark; false when nothing may be printed (unapproved without "PrintNeaprobat")
    bool WallPaperOferta(String &WallPaper);
    void BPrintClick();
    void BProformaClick();
    void bCompareOfeClick();
    void BToWordClick();
    void MenuItem1Click();
    void abeleQuelvar1Click();

    // ---- what the window asks of the user and the session, each replaceable (the real dialogs by default)
    // A question (Yes/No); the answer is true for Yes.
    std::function<bool(const String &Msg, bool DefaultDa)> Intreaba;
    std::function<void(const String &Msg)> Informeaza;
    std::function<void(const String &Msg)> Eroare;
    std::function<bool(const String &Drept)> Drept;
    // The on-screen keyboard: 1 when confirmed, the text typed into Text.
    std::function<int(const String &Titlu, String &Text)> Tastatura;
    // Whether a privileged person agrees to the change of the offer's currency (false also when there is none).
    std::function<bool()> AprobareMoneda;
    // The partner's debt situation window.
    std::function<void(int64_t Part, int32_t Moneda, TDateTime Data, int32_t LimitaCredCMD)> SituatieDatorii;
    // Opens a lookup as if clicked.
    std::function<void(TQlvDBLookup *)> DeschideLookup;
    // A number asked in the number dialog (caption, prompt, value, limits); true when confirmed.
    std::function<bool(const String &Titlu, const String &Text, double &Valoare, double Min, double Max)> CereNumar;
    // The optionals dialog over the optional articles of a base article; unset: the optionals' own dialog.
    std::function<bool(TDataSet *Optionale, const String &DenBaza)> AlegeOptionale;
    // A line's value asked in a data panel (field, caption); unset: the panel itself.
    std::function<int(const String &Camp, const String &Text)> CereValoare;
    // The project picked among the lookup's rows (CODPROIECT first) into Ales; unset: the lookup's search.
    std::function<bool(TDataSet *Proiecte, int64_t &Ales)> AlegeProiect;
    // The test mode of the session: no lookup opens by itself.
    std::function<bool()> Testare;
    // The version of a print list chosen (at the button); false when none.
    std::function<bool(int64_t Id, TComponent *Buton)> CereVersiuneLista;
    // The offer's print list run; true when printed.
    std::function<bool(TListOferta &Lista)> TiparesteLista;
    // The comparison of offers for an article and unit over a period.
    std::function<void(int64_t TipOfe, int64_t CodObiect, int64_t UmSec, TDateTime DataStart, TDateTime DataEnd)>
        ComparaOferte;
    // A question with Yes, No and Cancel: mrYes, mrNo or mrCancel.
    std::function<int(const String &Msg)> IntreabaAnulare;
    // The offer chosen in the search of the import view (at BAddSpec by default); false when none.
    std::function<bool(TDataSet *View, int64_t &CodOferta)> AlegeOfertaImport;
    // The line-import object run (its own dialog by default).
    std::function<void(TImportLiniiDoc &Import)> RuleazaImportLinii;
    // The search of a source view with its choice handler (the view's search at BAddSpec by default).
    std::function<void(TDataSet *View, const std::function<void(TDataSet *Ales, bool &CanChoose)> &Alegere)>
        CautaArticoleDoc;
    // The measurement sheet run (shown modally by default).
    std::function<void(TFrmFisaMas &Fisa)> RuleazaFisaMas;
    // The new client order opened from its generator (the order window by default); its code or -1.
    std::function<int64_t(TAddNewDoc &Generator)> AdaugaComanda;
    // A dialog of the window shown modally (the pro-forma, the export, the tables' viewer).
    std::function<void(TForm *Dialog)> ArataModal;

protected:
    // key preview: the form's keys before the focused control's
    void KeyDown(uint16_t &Key, TShiftState Shift) override;

private:
    void CreeazaControale();
    void CreeazaGrila();
    void CreeazaMeniuri();
    void CreeazaConexiuni();
    void LegaEvenimente();
    int64_t K(const String &Simbol) const;
    int64_t KLunar(const String &Simbol, int64_t Implicit) const;
    TDataSet *Antet() const;
    TDataSet *Linii() const;
    int64_t HI(const char *Camp) const;
    void Scrie(const char *Camp, const Variant &Valoare);
    void Redeschide(TQlvDBDataConnection *dc);
    std::map<String, TQlvDBColumn *> FColoane;
    // the order being filled from the offer, until its window's first activation
    TComandDB *FComandaNoua = nullptr;
    // the lines' columns read-only by design, kept so that the approval lock can be lifted again
    std::map<String, bool> FReadOnlyDesign;
};

extern TFrmOferta *FrmOferta;

// The document layer opens offers of both types in the offer window.
void InregistreazaOferteDoc();
