#pragma once
// The batch generator window: one header, lines gathered from stock, orders, delivery notes and offers, and many
// documents generated from them at once, split by partner and the other splitting keys. One class serves the nine
// kinds of generation, chosen by the document type given at creation (2, 14, 18, 19, 20, 23, 24, 26, 43).

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCarnetDoc;
class TCheckBox;
class TComboBox;
class TColumn;
class TControl;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvDBActiveEdit;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvListeDoc;
class TBCS;
class TTrezorLink;
class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TMemTable;
class TPretPromo;
class TPretVanzare;
class TQlvDBDataConnection;
class TValidareSubunit;
class TQlvDBMemTable;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TStringList;
class TTVaLuna;

// The multiplier of a percent, (V + 100) / 100, is the price tools' GetUnitar (tools/Preturi.h).
// True when the delegate record belongs to a partner (a non-zero CODPART), not to the firm.
bool EsteDelegatPropriu(int64_t CodDelegat);

class TGenerareIesiri;
class TGenerareIntrari;
class TESelArtOferta;
class TESelAvizCmd;
class TESelFromStoc;
class TEScanRivuVidInterna;
class TFacturareAvize;
class TSelCmdCl;

// The merge key of a generated document line: two generator lines with equal keys become one line.
struct KEYE
{
    int32_t Art = 0, UM = 0;
    double Pret = 0, Discount = 0, AdDim = 0, TG = 0, PMaximal = 0;
    String TipSursa;
    int32_t CodTVA = 0;
    String TipArt;
    int32_t ArtOriginal = 0;
    double Parit = 1;
    int32_t CodLinieComanda = 0, CodSerie = 0, CodCentru = 0, CodAuto = 0, CodSubunit = 0;
    double D1 = 0, D2 = 0, D3 = 0, PretUM1 = 0;
    String Obs;
    bool operator==(const KEYE &) const = default;
};

// One line of a generated document: the key, the summed quantities and the generator lines merged into it.
struct RecKStoc
{
    KEYE RecKey;
    double Cant = 0, CantUM1 = 0, ProcTVA = 0;
    int32_t Part = 0, CodLocatie = 0, ContServ = 0, CodAccize = 0, CodTaxa1 = 0, CodTaxa2 = 0;
    bool LinieAccize = false;
    int32_t CodGest = 0, CodAviz = 0, CodFiscal = 0;
    std::vector<int32_t> ListaSelectii;
    double CantDocInit = 0;
    int32_t CodDocInit = 0, IndexLocal = 0;
    double ParitateOrig = 0;
};

// What a gift promotion counts of an article bought: its base quantity on the non-gift lines, and the same by
// expiry date (day) and by batch, for the lines that carry one.
struct TRecCantCadou
{
    double CantDoc = 0;
    std::map<double, double> Livr1List;
    std::map<String, double> Livr1Ser;
};

// A document to generate: its splitting key and its lines.
struct TDocGenerat
{
    String Cheie;
    std::vector<RecKStoc> Linii;
};

class TEGenFact : public TQlvDBEditForm
{
public:
    TEGenFact(TComponent *AOwner, int32_t aTipDoc, bool FacturareMultipla);
    ~TEGenFact() override;
    String ClassName() const override { return "TEGenFact"; }

    // ---- configuration read at set-up ----
    bool FactInvaluta = false, NrDocEsteNrLivr = false, GruparePeGest = false, UtilizareColete = false,
         Iesiri1ExtCmdCli = false, SeriePeLinie = false, CereTipDelegat = false;
    int32_t SortareGenerator = 0, TipTermenPlata = 0, KConstZilePlata = 0, AtentionareAdaos = 0, AdaosGenerator = 0,
            GruparePeTVA = 0, TipPrefixDenObiect = 0, BlocajPretMinim = 0, LiniiFactura = 0, TipDelegat = 0;
    int64_t DefaultCodGest = 0, DefaultCodCont = 0, DefaultCodClasa = 0, DefaultCodPart = 0;

    // ---- state of the work ----
    int32_t TipDoc = 0;
    bool FFacturareMultipla = false;
    double DiscPart = 0;
    int32_t ColDiscPart = 0;
    int64_t MonedaTransf = 0;
    double CursFacturare = 0;
    bool isDispLivrare = false, FromAcordareCadou = false, DiscInProcess = false, InclusivStocnegativ = false,
         Expirate = false, PaketGenerat = false, VanzIndirecta = false;
    int64_t CodObiectCadou = 0;
    String DenObiectCadou, FilterCaption, FBackUpDirectory;
    double CantObiectCadou = 0;
    // the subunit of the documents, resolved at set-up unless the invoicing is multiple
    int64_t SubunitateDoc = 0;

    // ---- memory tables and queries ----
    std::unique_ptr<TMemTable> ManevraMaster, ManevraFactClone, FactEmise, ManevraAccize, StocLocal;
    std::unique_ptr<TQlvDBMemTable> ManevraFact, ManLink;
    std::unique_ptr<TQlvDBSQLTable> DCStoc, NartObj, Rezervari, GestFact;
    TDataSource *DsMaster = nullptr, *DSManFact = nullptr, *DsManLink = nullptr, *DsFactEmise = nullptr;

    // ---- owned objects ----
    std::unique_ptr<TPretVanzare> PretObj;
    std::unique_ptr<TTVaLuna> TVALuna;
    std::unique_ptr<TCarnetDoc> CarnetIesiri, CarnetLivrari, CarnetLivrariC;
    std::unique_ptr<TStringList> ListaGestLivr, LInfoColete;
    // the stock row being taken (not owned)
    TDataSet *PrelDataset = nullptr;

    // ---- controls named by the rest of the window ----
    // the number-book lookups of the kind's documents, the deliveries and the parcels, each over its book's view
    TQlvDBLookup *BCarnetDoc = nullptr, *BCarnetLivr = nullptr, *BCarnetLivrC = nullptr;
    TQlvDBDataConnection *DCCarnetDoc = nullptr, *DCCarnetLivr = nullptr, *DCCarnetLivrC = nullptr;
    void LeagaCarnet(TQlvDBLookup *B, TQlvDBDataConnection *&Dc, const char *Nume, const char *Camp,
                     TCarnetDoc *Carnet);
    TQlvGlassButton *BDocVer = nullptr, *BPrint = nullptr, *BPrintDispLivr = nullptr, *BEtichete = nullptr, *BDiscount = nullptr,
                    *BSuplimDisc = nullptr, *BCMD = nullptr, *BOferte = nullptr, *BMoneda = nullptr,
                    *BDelArt = nullptr, *BGenerare = nullptr, *BTotal = nullptr;
    TCheckBox *chkPeGestiuni = nullptr;
    TComboBox *cmbTipTVA = nullptr;
    TLabel *LcatDisc = nullptr;

    // ---- set-up ----
    void QlvTitleFormCreate();
    void MasterNewRecord(TDataSet *DataSet);
    // The VAT treatment list fitted to the partner: the two intra-community entries only for an EU partner.
    void AdjustTipTVAItems();
    bool VerInSet(int64_t IdLista, int64_t VerLista, int64_t CodSet);
    // The printout list of the kind (101, 108, 122, 140, 86, 110, 104).
    static int32_t IdListaTip(int32_t Tip);
    // The date of an order from a management unit made on Azi: tomorrow, moved into the working month (the same day,
    // or its last) when tomorrow lies past the last opened month (Maxim and Lucru coded as year x 12 + month).
    static TDateTime DataComandaGestiuni(TDateTime Azi, int32_t Maxim, int32_t LucruAn, int32_t LucruLuna);
    // The ordering of the lines the generation walks (Index_1 to Index_7).
    String IndexGenerare() const;
    // The caption of BDocVer for the version packed in its tag.
    void ArataVersiune(int32_t IdLista, int64_t Versiune);

    // ---- header: partner, location, agent and delegate ----
    void AfterPartenerSelectat(TDataSet *DataSet);
    void BPartComeback();
    void AfterLocatieChoosen(TDataSet *Sender);
    bool AcceptSchimbareAgent() const { return true; }
    void CheckDelUnic();
    String GetCatDiscClient(int64_t CodPart);
    // The partner's discount into DiscPart and ColDiscPart.
    void DiscountPartener(int64_t CodPart);
    // The partner's only active delegate, or the first marked implicit among several.
    void DelegatImplicit(int64_t CodPart);
    // Whose delegates the delegate search lists: 0 the firm's own, the partner's code for the partner's.
    int64_t CodPartDelegati(int64_t Curent);
    // "Alege tip delegat": the firm's own (0) or the client's (the partner); cancelled: Curent stays.
    int64_t CereTipulDelegatului(int64_t Curent);
    // The delegate chosen in the delegates' search (a row of NPARTTR): false, with the warning, when inactive.
    bool PreiaDelegat(TDataSet *Rand);

    // ---- prices ----
    void SolvePret();
    void GetPretVanzareArtStoc(TDataSet *DataSet);
    // The implicit list price of an article (a category of type 1 or 2), net of VAT when the price holds it.
    double GetPretImplicit(int64_t CodObiect, double ProcTVA);
    // the picker's default price of its current row
    double PretVanzareStoc = 0;

    // ---- a line's prices kept in step (GenFactAdaos.cpp) ----
    bool flgFromCalculAdaos = false, flgFromCalculPret = false, flgDepasirePret = false;
    // The rules of a changed line field (none: a change of record).
    void DSManFactDataChange(TField *Field);
    // The margin of a selling price (its non-exigible VAT left out), held to the article's minimum as AdaosGenerator
    // says; the price of a margin.
    void CalculAdaos(double Pret);
    void CalculPret(double Adaos);
    // 1 + the VAT rate when the line's prices hold non-exigible VAT, else 1.
    double TVAUnitar();
    void CheckPretUMS();
    void MesajAdaosMinim(double Lipsa);
    // A subunit's price category and its type (0 and 0 without one).
    static void GetInfoCatPret(int64_t CodSubunit, int64_t &CodCatPret, int64_t &TipPret);
    // "Pret&uri promotionale": the promotions in force give the lines their prices (partner and date asked first).
    void BPromoPretClick();
    void AnalizaPretPromo();
    // the promotional prices' object while it runs (not owned)
    TPretPromo *PreturiPromo = nullptr;
    // The destination subunit chosen (kind 23): the issuing subunit is refused, another gives its price category.
    void BSubunitComeback();
    // The price categories' lookup: the category chosen gives the header its type.
    TQlvDBDataConnection *DCCatPret = nullptr;
    void DCCatPretConnect();
    void AfterCatPretChoosen(TObject *Sender);
    // A partner chosen in its lookup (Partener: the lookup's row): its price category and type into the header;
    // CanPost is left as it is.
    void BPartValidate(TDataSet *Partener, bool &CanPost);
    // The destination subunits' lookup, only for deliveries to subunits (kind 23), with its validator.
    TQlvDBDataConnection *DCSubunit = nullptr;
    void DCSubunitConnect();
    std::unique_ptr<TValidareSubunit> ValidareSubunit;

    // ---- reservations and units of measure ----
    void GetRezervari(int64_t CodNirStoc, int64_t CodNirSer, int64_t CodLinieComanda, double &RezervatAlteCmd,
                      double &RezervatCmdCur);
    void BDelArtClick();
    // The unit-relation dialog's events (Sender: the dialog) over the stock row being taken.
    void OnInitRelatiiUM(TObject *Sender);
    void OnSaveRelatiiUM(TObject *Sender);

    // ---- taking articles from the stock view ----
    void bAddArtClick();
    void DoSelectArt(TDataSet *DataSet);
    void RefreshStocView();
    void StocBeforeOpen(TDataSet *DataSet);
    void StocAfterOpen(TDataSet *DataSet);
    // The quantity of the new line confirmed by the user (the unit-relation dialog or the data panel); unset: the
    // dialog or panel is shown.
    std::function<bool(TDataSet *Rand)> CereCantitate;
    // The price asked when the resolution left 0; unset: the data panel.
    std::function<bool()> CerePret;
    int32_t UltimIndexLocal = 0;
    // what the last DoSelectArt did
    bool Preluat = false;

    // ---- validation ----
    // Final false: the header fields the lines depend on; true: also books, rate, lines, stock, reservations,
    // minimum prices and margins. A missing header field ends the operation by a silent abort.
    bool DateValide(bool Final);
    // the printout version of the delivery dispositions of each unit of ListaGestLivr (none: no entry)
    std::map<String, int64_t> VerDispLivr;
    void VersiuniImpliciteDispLivr();
    void CheckPretMinimExt(int64_t CodObiect, double PretVanzare);
    // Whether a negative margin stops the generation (asked or only shown, by AtentionareAdaos).
    bool OprescSalvare(const String &DenObiect);
    bool ValidareLivrariDinStocNegativ();

    // ---- generation ----
    // The lines cut into documents by the splitting keys and generated one after the other.
    void GenereazaFacturi();
    // The documents of the current lines (the driver's first half).
    void ConstruiesteListaFacturi();
    std::vector<TDocGenerat> ListaFacturi;
    // Payment days of the current line of ManevraFact.
    int32_t ZilePlataLinie();
    String CheieDocument(const RecKStoc &R, int32_t Tip) const;
    int GetIndexFactura(const RecKStoc &R);
    void Genereaza_O_Factura(int NrFact);
    void Genereaza_O_Intrare(int NrFact);
    void Genereaza_O_Comanda(int NrFact);
    // The document's number books can give a number (warned and aborted otherwise).
    void CarneteDisponibile(bool Iesiri, bool Livrari);
    int64_t ContDiscount = 0;
    // the driver's values of the document being generated
    int32_t ZilePlata = 0;
    int64_t CodPartDoc = 0, CodSediuDoc = 0, CodSubunitDoc = 0, CodFiscalDoc = 0;
    // The excise and tax lines of each article inserted right behind its line.
    void InsertAccize(std::vector<RecKStoc> &Linii);
    // Positions ManevraFact on a generator line.
    bool LocateLinie(int32_t IndexLocal);

    // ---- parcels and saved locks ----
    // One parcel document of the documents just generated, numbered from the parcel book.
    void GenereazaPachete();
    // The management units the generated documents (in TMP_MANEVRA_LISTE under "CODIES") delivered from.
    void GetGestFacturi();
    // The session's stock locks into the backup folder, replacing an earlier copy of the kind.
    void SaveStocLock();
    String FisierStocLock() const;

    // ---- the generate command, the close and the copy of the work on disk (GenFactAvarie.cpp) ----
    void BGenerareClick();
    bool QlvTitleFormCloseQuery();
    void QlvTitleFormClose();
    void SaveDefaults();
    // The copy left by an interrupted use loaded back, its stock locks taken again.
    void IncarcaAvarie();
    // The copy's folder of the firm, subunit, kind and user, with its trailing delimiter.
    String FolderAvarie() const;
    String FisierAvarie(const char *Prefix) const;
    // The four tables and the stock locks written (errors traced and passed over); the five files deleted (false
    // when one stayed).
    void SalveazaAvarie();
    bool StergeAvarie();
    // A file's rows appended to Dest by field name; the line numbers are new and the links follow them.
    void DoFile(TDataSet *Dest, const char *Name);
    void LoadStocLock();
    // old line number -> new one, of the lines restored
    std::map<int64_t, int64_t> IndexRestaurat;
    // the label list of the generated consumption vouchers while they print (0 otherwise)
    int32_t TipListEt = 0;
    void PrintEtichete();

    // ---- printing what was generated (GenFactTiparire.cpp) ----
    // The list the documents of a kind print with (26: 141, which chooses its versions as 101).
    static int32_t IdListaTiparire(int32_t Tip);
    void BPrintClick();
    void BDocVerClick();
    // Delivery dispositions (BPrintDispLivr) or labels (BEtichete) of the management units the documents delivered from.
    void BPrintDispLivrClick(TObject *Sender);
    void ListeazaDL(int64_t Gest);
    // The management unit chosen: -200 all on one list, -100 one list each, a unit's code, -1 none.
    int64_t Alege();
    // The label kind asked: 0 ZPL II, 1 EPL2, 2 label format, -1 none.
    int GetTipEticheta();
    std::function<int()> AlegeTipEticheta;
    void ListareToate(int32_t IdLista);
    // The management units the document's lines leaving stock were received in (CODIES, GEST, DEN_GEST).
    std::unique_ptr<TQlvDBSQLTable> GetNirCrs(int64_t CodIes);
    void CreazaListare(int64_t CodIes, int64_t Gest);
    bool ZPL2 = false, EPL2 = false, FormatEticheta = false;
    String NumeJob;
    // the document-list frame while a print runs (not owned)
    TQlvListeDoc *ListeDoc = nullptr;
    // The current document's rest collected through the cash desk.
    void BCasaClick();
    // The collection handed on; unset: the treasury's transaction.
    std::function<void(TTrezorLink &Link)> Incaseaza;
    void DsFactEmiseRecordChanged();
    void GFactEmiseEditButtonClick();
    void BSoldClick();
    // A grid is read-only while its table is empty.
    void GridEnter(TQlvDBGrid *Grid, TDataSet *Tabela);
    TQlvDBGrid *GFactEmise = nullptr;
    TQlvGlassButton *BSold = nullptr;

    // ---- gift promotions (GenFactCadou.cpp) ----
    // "Articole cado&u": the gifts the promotions in force give for the lines, instead of the previous run's.
    void BartCadouClick();
    void CheckPromotiiCadou();
    // The articles bought in the order first met, with what counts of each.
    std::vector<std::pair<int64_t, TRecCantCadou>> SumCantitati();
    void StergeLinieCadou();
    // The condition line of the article that applies, from its highest threshold down, and how many times.
    bool ConditiePromotieCadou(TMemTable *Promo, int64_t CodObiect, const TRecCantCadou &R, int &Multiplu,
                               int64_t &CodPromo1);
    // The quantity the promotion row counts: all, expiring by a date or within days, or of its batches.
    double GetCantCheck(TDataSet *Promo, const TRecCantCadou &R);
    void PreiaArticoleCadou(int Multiplu, int64_t CodPromo1);
    void PreiaLinieCadou(TDataSet *Cadou, int Multiplu);

    // ---- currencies, rates and prices turned by a rate (GenFactCurs.cpp) ----
    // A header field changed: its currency and rate controls, the client's order lines, the location's terms, the
    // VAT-on-collection date, retail prices, the ordering unit.
    void DsMasterDataChange(TField *Field);
    void SetCursInfo();
    void SincronizeazadataDocDataTVA();
    // The conversion currency's panel, and the one allowed currency proposed.
    void SetMonedaTransf();
    // The lines' prices from their taken price with (1) or without VAT.
    void RecalculeazaPret(int32_t Cuamanuntul);
    TQlvDBDataConnection *DCMonede = nullptr, *DCMonedeTransf = nullptr, *DCBank = nullptr;
    void DCMonedeConnect();
    void DCMonedeTransfConnect();
    void DCBankConnect();
    // The conversion lookup's rows cut to the allowed currencies; the banks' search on the firm's bank.
    void BeforeShowMonedeTransf(TObject *Sender, TDataSet *DataSet);
    void BeforeShowBanci(TObject *Sender, TDataSet *DataSet);
    void BCursClick();
    void BCursTransfClick();
    // The bank chosen; unset: the banks' search.
    std::function<bool(int64_t &Banca)> AlegeBanca;
    bool AlegeBancaDinCautare(int64_t &Banca);
    // 1 + the client's conversion mark-up.
    double AdaosCursClient();
    void TransformarePretPrinCursClick();
    void AnulareTrecerePrinCursClick();
    void AduUltimulCurs();
    int64_t GetMonedaDinPretM();
    static String GetCodSubunitate();
    bool GetCursFacturare();
    bool GetCursPentruFacturare();
    // The rate dialog answered (the currency and rate given in, the chosen ones out); unset: the dialog.
    std::function<bool(int32_t &Moneda, double &Curs)> CereCursFacturare;
    TPanel *PMonedaTransf = nullptr;
    TQlvDBLookup *BMonedaTransf = nullptr;
    TQlvDBActiveEdit *ECurs = nullptr;
    TQlvGlassButton *BCursTransf = nullptr, *TransformarePretPrinCurs = nullptr, *AnulareTrecerePrinCurs = nullptr;

    // ---- bulk take-overs from stock (GenFactStoc.cpp) ----
    // "Articole cu data expirare <=": every stock line expiring by the header's limit date; for orders from
    // management units the day's order from the unit's weekday norms instead.
    void bPrelExpirateClick();
    // The ordering unit's weekday norms less its stock and what it already ordered that day, as all the lines.
    void PreiaArtGest();
    static int64_t GetCategPretGest(int64_t CodGest);
    // "Comanda interna ": an internal order read from 2D barcodes taken from the stock of its material and batch.
    void BList2DClick();
    // The scan dialog run; unset: modally.
    std::function<bool(TEScanRivuVidInterna *Dialog)> RuleazaScanare;
    TQlvDBDataConnection *DCGest = nullptr, *DCTipChelt = nullptr, *DCCentreCost = nullptr, *DCParcAuto = nullptr;
    void DCGestConnect();
    // the record types (TIPCHELT)
    void DCTipCheltConnect();
    void DCCentreCostConnect();
    void DCParcAutoConnect();

    // ---- the barcode terminals' files of the generated documents (GenFactBCS.cpp) ----
    // The document just posted written for the terminals (kinds 19, 20 and 23), named by its number.
    void ExportBCS(TGenerareIesiri &G, TDataSet *Antet);
    void OnExportLinieLaBCS(TBCS *Sender, TStringList *List, TDataSet *DocTbl, TDataSet *RecObj);
    // The unit price of a delivery row: to a subunit its purchase price, else the line's, per base unit.
    double AnalizaPret(TDataSet *Livrare, TDataSet *Linie) const;
    // the output generator being exported (not owned)
    TGenerareIesiri *BCS_GenerareIesiri_Link = nullptr;
    // The posted order's reserved stock positions (its LIVR1 rows) recorded as the reservations of its lines.
    void RezervaPozitiileComenzii(int64_t CodComanda);
    // The line's extension row of the document carries the client order line's extension columns (COMANDC1).
    void PropagaExtDinCmdCli(TGenerareIesiri &G, int32_t Cheie, TField *LinieComanda);
    // A supplier return just posted written for the terminals (kind 2), named by its number.
    void ExportBCSIntrare(TGenerareIntrari &G, TDataSet *Antet);
    // A line of an input note: a service once, goods leaving once per delivery row, goods received once per
    // reception position or serial.
    void OnExportLinieLaBCSAvizIntrare(TBCS *Sender, TStringList *List, TDataSet *DocTbl, TDataSet *RecObj);
    TGenerareIntrari *BCS_GenerareIntrari_Link = nullptr;
    // The exchange ready for export (its interface on and its folder valid, else the reason shown).
    static bool BCSPregatit(TBCS &Bcs);
    // The labels printed; unset: the window's printing.
    std::function<void()> TiparireEtichete;
    // the partner's locations, reopened when the header's partner comes back
    TQlvDBDataConnection *DsLocatii = nullptr;
    TLabel *LCurs = nullptr;
    TQlvDBActiveEdit *RCurs = nullptr;
    TQlvGlassButton *BCurs = nullptr;

    // ---- layout and show (GenFactFereastra.cpp) ----
    void CreeazaControale();
    void QlvTitleFormShow();
    // Captions, panels, buttons and grid columns of the kind.
    void SetariTip();
    // Delivery dispositions number from template 103's books.
    void CarnetDispozitii();
    TColumn *Coloana(const char *Camp) const;
    void DCPartConnect();
    // The constants and messages menu under BMaketa; the constants' search placed at it.
    void BMaketaClick(TObject *Sender);
    void Constante1Click();
    void DCConstConnect();
    TQlvGlassButton *BMaketa = nullptr;
    TPopupMenu *PopupLink = nullptr;
    TQlvDBDataConnection *DCConst = nullptr;
    TLabel *LabelForma = nullptr, *LNrDoc = nullptr, *LTipTranz = nullptr, *LDelegat = nullptr;
    TQlvDBActiveEdit *ENrDoc = nullptr, *RData = nullptr, *RTG = nullptr;
    TComboBox *cmbTipTranz = nullptr;
    TQlvDBLookup *BPart = nullptr, *BCatPret = nullptr, *BAgent = nullptr, *BGest = nullptr, *BSubunit = nullptr;
    TQlvGlassButton *BCasa = nullptr, *BList2D = nullptr, *bPrelExpirate = nullptr, *BAddSpec = nullptr,
                    *BPromoPret = nullptr, *BDelegat = nullptr, *BartCadou = nullptr, *btnPachete = nullptr;
    TPanel *PFacturi = nullptr, *PGestCons = nullptr, *Panel8 = nullptr, *PTVAIncasare = nullptr, *PTipInreg = nullptr,
           *PExpirate = nullptr, *PSubunit = nullptr;
    TCheckBox *PretCuAmanuntul = nullptr, *CCustodie = nullptr;
    TQlvDBGrid *GridArt = nullptr;
    TPopupMenu *PopupGrid = nullptr;
    TMenuItem *Mutadiscountliniepeserviciu1 = nullptr;
    TQlvDBDataConnection *DCPart = nullptr;

    // ---- order lines and delivery notes taken in, with their links and locks (GenFactComenzi.cpp) ----
    // The order chooser while it runs, the delivery-note chooser of kind 26 while it runs (not owned).
    TSelCmdCl *SelCmdCl = nullptr;
    TFacturareAvize *FacturareAvize = nullptr;
    // who lifted an exceeded credit limit (0 none)
    int64_t CodPersDeblocare = 0;
    // The client's credit limit for invoices and delivery notes; other kinds pass.
    bool ValidareCredit(bool NumaiAtentionare);
    // The total with VAT of the lines, without it into FaraTVA (nothing rounded).
    double GetTotal(double &FaraTVA);
    // The totals on BTotal.
    void BTotalClick();
    // "&Suplimentare discount": every line's discount lowered by a percentage asked for.
    void BSuplimDiscClick();
    // The percentage asked; unset: the input dialog.
    std::function<bool(double &Procent)> CereProcent;
    // "Discount&/Majorare ": the discount engine's automatic discounts on the lines, after the partner and the date
    // are asked.
    void BDiscountClick();
    // A service line: the services' connection and the service chosen (quantity, price and taxes only when it was
    // chosen in the search form).
    TQlvDBDataConnection *DCServicii = nullptr;
    void DCServiciiConnect();
    // The open windows that took the shared services view, the newest last: it holds the view's choice.
    static std::vector<TEGenFact *> &CuServicii();
    void AlegeServiciiAici();
    void RedaServicii();
    void OnServiciuSelectat(QChar &Key, TDataSet *DataSet, bool &CanChoose, bool DinCautare);
    // The quantity and price of a service asked; unset: the data panels.
    std::function<void()> CereCantitatePret;
    // "Muta discount linie pe serviciu": the discounts of the lines of the chosen classes ("ClaseArtDiscGenFact"; none:
    // all) moved onto one line of the service "ArtDiscGenFact".
    void Mutadiscountliniepeserviciu1Click();
    bool ConditieClasa(int64_t CodClasa);
    // The article's packaging units: "* unit= parity base unit ," each.
    static String GetModuriAmbalare(int64_t CodObiect);
    // "Mesaje instant", "Mesaje off line", and "Mesaje catre gestionari" once documents were generated.
    void Mesagerie1Click();
    void Mesajeoffline1Click();
    void btnPacheteClick();
    void TrimiteMesaj(const String &Text, bool OffLine);
    // The new message's form opened with its text; unset: the messaging forms.
    std::function<void(const String &Text, bool OffLine)> MesajNou;
    // Every line's discount back to 0 but those that come from their stock position.
    void PunePeZeroDiscounturi();
    void BCMDClick();
    void SelecteazaComenzi();
    // The stock pick of the chooser's current order line and what the chooser's taken quantity does to the lines.
    void MakeCmdStocLink();
    void CmdStocLinkPreluatChanged();
    void SetStareRezolvareCmd();
    // The lines of the chooser's current order line trimmed to its taken quantity (all gone at 0).
    void StergePlusuri();
    // The current line's stock lock released and its position's stock shown again.
    void DeblocheazaStocuri();
    // The current line's quantity, locked again; 0 marks it deleted.
    void SetManevraCant(double Cant);
    void CurataSterse();
    // The lines Alese picks deleted from the last to the first (their stock lock released first when CuStoc).
    void StergeLinii(const std::function<bool(TDataSet *)> &Alese, bool CuStoc = false);
    // The link table's order-line field: CODCMDPRODMAT for consumption vouchers, else CODLINIECOMANDA.
    String CampCodLinieComanda() const;
    double CmdPreluatPeGenerator(int64_t CodLinieComanda);
    double CmdPreluatPeGeneratorArtEkiv(int64_t CodLinieComanda, int64_t CodObiectEchiv);
    // What is left to settle of an order line: taken less on the generator less other users' locks (may be < 0).
    double KantDeStinsDePecomanda(int64_t CodLinieComanda);
    // Every line taken from an order goes, with its stock lock, links and settled-quantity locks.
    void RupeLinkCmd();
    void BeforeDeleteManLink(TDataSet *DataSet);
    void DsManLinkDataChange(TField *Field);
    // The current line serves the order line (with its equivalent, when one is served): its order data and the
    // link row.
    void PreiaRivuVid(TDataSet *Cmd, TDataSet *Echiv);
    // The current line serves the scanned internal order: its references and the link row.
    void PreiaRivuVidInterna(TDataSet *Intern);
    // The scan dialog's row while it is open, else null.
    TDataSet *ComandaInterna() const;
    // Whether the picker goes on after a row: a granted gift, an offer line or an order line covered, the internal
    // order served, the second automatic pass at its last row.
    void OpresteDupaRand(TDataSet *Cmd, TDataSet *Echiv, TDataSet *Ofe, TDataSet *Intern);
    // A delivery-note line taken in (kind 26): payment days and the note's number and remarks on the line.
    void AfterLinieAvizImportata(TDataSet *DataSet);
    static String GetNrAviz(int64_t CodLinie);
    static String GetObsAviz(int64_t CodLinie);
    // The delivery-note chooser of kind 26 (the add command of that kind).
    void SelecteazaAvize();
    // The chooser run; unset: its own DoSelectAvizCmd.
    std::function<bool(TESelAvizCmd *Chooser)> RuleazaAlegere;
    // ---- offer lines taken in ----
    // The offer chooser while it runs (not owned).
    TESelArtOferta *SelArtOferta = nullptr;
    void BOferteClick();
    void MakeOfertaStocLink();
    void OfertaStocLinkPreluatChanged();
    // The offer chooser run; unset: its own DoSelectArtOfe.
    std::function<void(TESelArtOferta *Chooser)> RuleazaOferte;
    // The stock picker of an order line shown; unset: modally.
    std::function<void(TESelFromStoc *Picker)> ArataStoc;

    // ---- seams of the rest of the window ----
    // Before a line is deleted: its links go.
    void BeforeDeleteManFact(TDataSet *DataSet);
    // Header fields read with a default of 0.
    int64_t HI(const char *Camp) const;

private:
    // The header field asked for, then its message and a silent abort when it still holds 0.
    void CereCamp(const char *Camp, const String &Mesaj, TObject *Control);
    void CreeazaMaster();
    void CreeazaLinii();
    void CreeazaTabeleMici();
    void CitesteConstante();
    void AlegeVersiuneTiparire();
    void ScadeRezervariPreluate();
    bool CantitateIntrodusa(TDataSet *Rand);
    void CheckDataExpirareMaiMica(TDataSet *Rand);
    void CheckTaxeAccize();
    void StopPreluare();
    void DoGenerareFacturaNoua(TDocGenerat &Doc);
    void AdaugaLinie(TGenerareIesiri &G, RecKStoc &R, double Sume[4], int32_t Chei[4], TStringList &ObsCmd,
                     TStringList &ObsLans, TStringList &ObsAvize);
    void CurataLiniiManFact(const TDocGenerat &Doc);
    // A generated document listed among those the run made (its header read by name).
    void DocumentEmis(int64_t Cod, TDataSet *Antet, int64_t Partener);
    void DoGenerareIntrare(TDocGenerat &Doc);
    // The automatic discounts of an invoice being generated (firm constant GeneratorDiscAut).
    void AplicaDiscount(TGenerareIesiri &G);
    void TotaluriDinLinii(TGenerareIesiri &G);
    void DoGenerareComanda(TDocGenerat &Doc);
};
