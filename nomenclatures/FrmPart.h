#pragma once
// The partner card over the partner data module: general data, commercial settings, locations, contacts and
// delegates, monthly records and the CRM records, with the partner's rights and the masking of personal data.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TDataSet;
class TDataSource;
class TEdit;
class TField;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TQlvActiveCheckBox;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBActiveMemo;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBDetailTable;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TQlvRadioGroup;
class TQlvDBListDlgItem;
class TMenuItem;

class TFrmPart : public TQlvDBEditForm
{
public:
    explicit TFrmPart(TComponent *AOwner);
    ~TFrmPart() override;
    String ClassName() const override { return "TFrmPart"; }

    TDataSource *DSPart1 = nullptr, *DSPart1CRM = nullptr, *DSPartB = nullptr, *DSAgendaSS = nullptr,
                *DsNagenda1 = nullptr, *DSPersCont = nullptr, *DSPartTr = nullptr, *dsPartTrLnk = nullptr,
                *DsPartTrLnk1 = nullptr, *DSPartDisc = nullptr, *DSPartLstClase = nullptr, *DSPartCodFisc = nullptr,
                *DSConcurenti = nullptr, *DSPartActivit = nullptr, *DSOportunitati = nullptr,
                *DSPartSubunit = nullptr, *DSPartDomAct = nullptr;

    bool flgSelMulti = false, fSkipTipPartflg = false, fSkipDBPartNpartTr_Lnk = false, SkipDataChangeCRM = false,
         SkipClickModPlata = false, fSkipCodFiscal = false;
    bool Last0Hide = true, Last1Hide = true, Last2Hide = true;

    // header
    TQlvDBActiveEdit *edDenPart = nullptr, *edDataAdaugarii = nullptr;
    TQlvDBActiveRadioGroup *rgPersoanaFizica = nullptr;
    TQlvDBLookup *lkClasa = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TQlvGlassButton *BExtCmd = nullptr, *BArhiva = nullptr, *BWiz = nullptr;
    TLabel *LArhiva = nullptr;
    TPageControl *tabPart = nullptr;
    TTabSheet *Tab1 = nullptr, *Tab2 = nullptr, *Tab3 = nullptr, *Tab4 = nullptr, *Tab5 = nullptr, *Tab6 = nullptr;
    // page 1
    TPanel *PGeneral = nullptr, *PPart = nullptr, *PPers = nullptr, *PPers1 = nullptr, *PRezumat = nullptr;
    TQlvDBActiveEdit *edCodExtern = nullptr, *edCodIntern = nullptr, *edRegCom = nullptr, *edCNP = nullptr,
                     *edDataNastere = nullptr, *edSerieCI = nullptr, *edNrCI = nullptr, *edEliberatCI = nullptr,
                     *edDataCI = nullptr, *edObs = nullptr;
    TQlvDBGrid *GridCodFisc = nullptr, *gRAgendaSS = nullptr, *gRPersCont = nullptr, *gRDelegat = nullptr,
               *gRBank = nullptr, *GNPart1 = nullptr;
    TQlvGlassButton *BCodFiscAdd = nullptr, *BCodFiscDel = nullptr, *BAnaf = nullptr;
    TQlvDBLookup *bLoc = nullptr, *lkContab = nullptr;
    TLabel *lSIMBOLCASS = nullptr;
    TLabel *lbLoc = nullptr, *LPerioada0 = nullptr, *LPerioada1 = nullptr, *LPerioada2 = nullptr, *LPerioada3 = nullptr;
    TQlvDBActiveCheckBox *cbBlocat = nullptr, *cbPoprire = nullptr, *cbGDPR = nullptr, *cbInactiv = nullptr,
                         *cbSplit = nullptr, *cStopaj = nullptr;
    TQlvDBActiveEdit *eSIMBOLCASS = nullptr;
    // page 2
    TQlvDBGrid *gridDisc = nullptr, *QlvDBGrid2 = nullptr;
    TQlvGlassButton *btCAdd = nullptr, *btCDel = nullptr, *bLstClaseAdd = nullptr, *bLstClaseDel = nullptr;
    TQlvDBActiveEdit *edScadentaC = nullptr, *edScadentaV = nullptr;
    std::vector<TQlvActiveCheckBox *> cbTipPart; // " - Intern" ... " - Institutie publica"
    TQlvActiveCheckBox *cbIntern = nullptr, *cbExtern = nullptr;
    std::vector<TQlvGlassButton *> lkVerLista; // invoice, proforma, invoice+notice, disposition, output notice
    TQlvDBLookup *lkCatPret = nullptr;
    // page 3
    TQlvRadioGroup *TipSediu = nullptr;
    TQlvDBGrid *gAgendaSS = nullptr, *GNagenda1 = nullptr;
    TQlvGlassButton *btSAdd = nullptr, *btSDel = nullptr, *BExtSedii = nullptr, *BHarta = nullptr;
    TQlvDBActiveMemo *eMail = nullptr;
    // page 4
    TPanel *PBanci = nullptr, *PPersCont = nullptr, *PSediiDeservite = nullptr;
    TQlvDBGrid *grdBank = nullptr, *grdPersCont = nullptr, *grdDelegat = nullptr, *GrDelegatFirma = nullptr,
               *GrSediiDeservite = nullptr;
    TQlvGlassButton *btBAdd = nullptr, *btBDel = nullptr, *btPAdd = nullptr, *btPDel = nullptr, *btDAdd = nullptr,
                    *btDDel = nullptr, *BDClAdd = nullptr, *BDClDel = nullptr, *BAddDelegatSedii = nullptr,
                    *BDelDelegatSedii = nullptr;
    TTabSheet *TabDelegatiClient = nullptr, *TabDelegatiFirma = nullptr;
    TPageControl *PCDelegati = nullptr;
    // page 5
    TQlvDBGrid *GNPart1L = nullptr;
    TQlvDBActiveRadioGroup *rgTipBlocaj = nullptr;
    TQlvDBActiveEdit *edCreditClient = nullptr;
    // page 6
    TQlvDBGrid *GCriteriiDisc1 = nullptr, *gConcurenti = nullptr, *gPartDomAct = nullptr, *gPartActivit = nullptr,
               *gOportunitati = nullptr;
    TQlvGlassButton *bAddCRM = nullptr, *bDelCRM = nullptr, *bIstoric = nullptr;
    std::vector<TQlvActiveCheckBox *> ChkModPlata;

    // ---- frame (card) ----
    void ShowPartPers();
    void GETIOPart();
    bool ContabValid(int64_t CodIoPart);
    bool ClasaValida(int64_t CodClasa);
    void SetRTipPart2Values();
    void cbInternClick(TQlvActiveCheckBox *Sender);
    void AplicaDrepturi();
    void VerListaClick(int Index);
    void StergeVerLista(int Index);
    void AfiseazaVersiuni();
    void BExtCmdClick();
    // bank accounts
    void BancaImplicita();
    void AnuleazaImplicite();
    bool IncarcaImagine(const String &FileName);

    // ---- locations, delegates, contacts, fiscal codes ----
    void TipSediuClick();
    void SetTipSediu(int Valoare);
    void AlegeCodFiscal(int64_t CodCodFiscal, const String &Text);
    void AddFacturare(int64_t CodAgenda, const String &Nume);
    bool ExistaTranzactiiPeSediu(int64_t CodAgenda);
    bool CanDeleteCF(int64_t CodCodFiscal);
    void btSDelClick();
    void BCodFiscDelClick();
    void PrincipalClick();
    void DSPartCodFiscDataChange(TField *Field);
    bool ChooseDelegat(int64_t Cod, const String &Delegat, const String &Mijl, const String &Nr, int32_t Activ);
    void SediiDelegatClick();
    void AddSediuLink(int64_t CodAgenda, const String &Sediu);
    void DelegatImplicitClick();
    void PersContImplicitClick();
    void AsigneazaLocatie(int64_t CodAgenda, const String &Nume);
    void HartaClick();
    void ExtensiiSediiClick();
    static char16_t LiteraMare(char16_t Key) { return Key >= u'a' && Key <= u'z' ? char16_t(Key - 32) : Key; }

    // ---- commercial settings, CRM, personal data ----
    bool ChooseDiscount(int64_t CodCateg, int32_t Puncte, int32_t OffInvoice);
    bool ChooseClaseArt(int64_t CodClasa);
    bool ChooseConcurent(int64_t Cod, const String &Den);
    bool ChooseActivit(int64_t Cod, const String &Den);
    bool ChooseDomAct(int64_t Cod, const String &Den, const String &CAEN);
    // "+" of the CRM records with the start date the date panel would ask (0: cancelled).
    void AdaugaCRM(TDateTime Start);
    void bAddCRMClick();
    void bDelCRMClick();
    void DoReDate();
    void CheckClonare(const String &Start, const String &End);
    void SetInterfataModPlata();
    void SetValoareModPlata();
    void DoGDPR();

    // ---- registers and traceability ----
    TQlvGlassButton *BGetInfoAnaf = nullptr, *BgetCoord = nullptr, *BChkVIES = nullptr, *BCIFOpenAPI = nullptr, *bInfoRTVAI = nullptr;
    TMenuItem *ExportcatresistemulTRACE21 = nullptr;
    void BgetCoordClick();
    void BGetInfoAnafClick();
    void BChkVIESClick();
    void BCIFOpenAPIClick();
    void bInfoRTVAIClick();
    bool GetInfoOpenAPI(const String &Cod);
    String FormatDen(const String &Den);
    void ExportcatresistemulTRACE21Click();
    void DoExportTrace();
    void ActualizeazaComandaTrace2();
    void CreeazaComenziExterne();
    // what the open company-data service answered, by element name
    std::map<std::string, String> FInfoOpenApi;

    // ---- lookups and commands reaching other modules ----
    TQlvDBDataConnection *DcContract = nullptr, *DCCatPret = nullptr, *DCCampanii = nullptr;
    TQlvDBLookup *lkContract = nullptr, *lkSursaLead = nullptr;
    TEdit *EVolTranzC = nullptr, *EVolTranzF = nullptr;
    TLabel *LVolTranzC = nullptr, *LVolTranzF = nullptr;
    TQlvGlassButton *soldPartenerBtn = nullptr, *soldSediuBtn = nullptr, *BViewInterval1 = nullptr;

    // ---- validity-interval panels of pages 1, 5 and 3, the location's routes, type and agent ----
    TQlvPaintedPanel *PTitlu0 = nullptr, *PDetalii0 = nullptr, *PInterval0 = nullptr, *PTitlu1 = nullptr,
                     *PDetalii1 = nullptr, *PInterval1 = nullptr, *PTitlu2 = nullptr, *PDetalii2 = nullptr,
                     *PInterval2 = nullptr;
    TQlvGlassButton *BViewInterval0 = nullptr, *BViewInterval2 = nullptr;
    TQlvDBDataConnection *DCTraseeLivr = nullptr, *DCPers = nullptr, *DsTipSedii = nullptr;
    TQlvDBLookup *lkTraseuLivr = nullptr, *lkTraseuViz = nullptr, *lkTipSediu = nullptr;
    // Binds the monthly-records object of the page shown to its panels and unfolds them unless folded by the user.
    void tabPartChange();
    // The monthly-records object of the page shown gets that page's panels.
    void LeagaPanouri();
    // "Detalii" of page 1 (0), 5 (1) or 3 (2).
    void BViewIntervalClick(int Pagina);
    // Each route lookup lists its own kind: 0 delivery, 1 visiting.
    void BTraseuClick(int Tag);
    // The location types offered for the filter shown (the grid's captions with their values).
    std::vector<std::pair<String, int64_t>> TipuriSediu() const;
    void LeagaLegaturi();
    void LeagaPanouriLunare();
    // The bank row's currency, through the currencies search at the grid.
    void BancaMonedaClick();
    void ChooseMoneda(int64_t CodMoneda, const String &Simbol);
    // The contracts lookup lists the frame contracts of no partner.
    void BContractClick();
    // False, with the refusal shown, when the user may not change the price category.
    bool lkCatPretClick();
    void ChooseOportunitate(int64_t Cod, const String &Denumire);
    void InitConfigGrile();
    void CaptiiMonede();
    // F3 on pages 1 and 5 folds or unfolds the validity intervals; true when it did.
    bool IntervalF3();
    void bIstoricClick();
    void SoldClick(bool DoarSediul);

    static constexpr int BitiTipPart[6] = {1, 2, 4, 8, 16, 64};
    static constexpr int BitiModPlata[9] = {1, 2, 4, 8, 16, 128, 256, 512, 1024};

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    void CreeazaPagina1();
    void CreeazaPagina2();
    void CreeazaPagina3();
    void CreeazaPagina4();
    void CreeazaPagina5();
    void CreeazaPagina6();
    void LegaSurse();
    void RecordChanged();
    void DataChange(TField *Field);
    void DupaOperatie(int Op);
    void DSPart1CRMRecordChanged();
    void DSAgendaSSDataChange(TField *Field);
    void AfiseazaVolume();
    bool FFaraGDPR = false;
    bool FLegat = false;
};

// Opens partners by code from anywhere (document type 500) and makes the card the partner views' edit form.
void InregistreazaPartDoc();
// The code of a locality as the import resolver finds it; 0 when none.
int64_t GetCodLocalit(const String &SLocalit, const String &SJudet, const String &STipLocalit, const String &STara);
