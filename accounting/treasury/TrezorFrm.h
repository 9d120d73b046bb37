#pragma once
// The cash, bank and person document window: the transactions of one cash desk, bank account or person on one
// day, each with its counterpart and meaning, and the obligation rows that describe what it pays or collects.
// The window edits only the treasury module's working tables; the document kind is the module's Tag.

#include "documents/obligations/CObligPIF.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBColumn;
class TQlvDBSQLTable;
class TQlvDBDataConnection;
class TQlvDBDataViewInfo;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvSQLConnection;
class TTrezorDB;
class TValoriLinii;
class TCanvas;
class TColumn;
struct TRect;
class TSelectContBanca;
class TMT940;

class TFrmTrezor : public TQlvDBEditForm
{
public:
    explicit TFrmTrezor(TComponent *AOwner);
    ~TFrmTrezor() override;
    String ClassName() const override { return "TFrmTrezor"; }

    // ---- header ----
    TPanel *PAntet = nullptr, *PTotaluri = nullptr, *BSoldZi = nullptr, *PReg = nullptr, *POpBloc = nullptr,
           *PRedCross = nullptr;
    TQlvDBLookup *BCasa = nullptr, *BBanka = nullptr, *BPers = nullptr, *BAgent = nullptr, *BCarnetDoc = nullptr,
                 *BAnaliza = nullptr;
    TQlvDBActiveEdit *RNrCont = nullptr, *RMoneda = nullptr, *RData = nullptr, *RNumeDoc = nullptr,
                     *RSerieDoc = nullptr, *RNrDoc = nullptr;
    TLabel *LCarnetDoc = nullptr, *LNrDoc = nullptr, *LIncasari = nullptr, *LSoldLuna = nullptr, *LPlati = nullptr,
           *LMonedaSold = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *ChkBlocat = nullptr;
    TQlvGlassButton *BSertar = nullptr, *BMoneda = nullptr, *BCont = nullptr, *BPrint = nullptr,
                    *BPrintLinie = nullptr, *bTaxDecl = nullptr, *BWiz = nullptr, *Bintr = nullptr, *Bies = nullptr,
                    *BDelTrez = nullptr, *bAddOblig = nullptr, *bDelOblig = nullptr;
    TPopupMenu *MenuTrezor = nullptr;
    TMenuItem *IncasareViramente1 = nullptr, *SepMT940 = nullptr, *ImportMT9401 = nullptr,
              *SertarCecuri1 = nullptr, *Documenteasociate1 = nullptr;

    // ---- lines and obligations ----
    TQlvDBDataSource *DsTrezor1 = nullptr, *DsTrezor2 = nullptr, *DsStingere = nullptr;
    TDataSource *DSExtMaster = nullptr, *DSExtDetail = nullptr;
    TQlvDBGrid *GridTrezor1 = nullptr, *GridOblig = nullptr;

    // ---- state ----
    bool DoarOrdonantari = false, ViramentChit = false, DirectContChit = false, TVAPlatiAvans = false,
         TVAIncasariAvans = false, TVAIncasariAvansCEC = false, TVAIncasariAvansVal = false, SkipAngajat = false,
         DoarPlatiMT103 = false;
    int32_t CasaZiCurenta = 0, CerAgentIncasator = 0;
    int64_t OldCodBanK = 0, OldContBanca = 0, OldCodMoneda = 0;
    String OldNrCont, OldSimbolMoneda;
    int32_t OldMoneda = 0;
    double OldTrezor1Curs = 1;
    bool SkipChanges = false;
    // payments total shown as "***" to users without the "BLIND" right
    bool AscundePlati = false;
    TValoriLinii *ValLinii = nullptr;

    TTrezorDB *Modul() const;
    int32_t TipDoc() const;
    // The header is inserted or edited.
    bool Editare() const;

    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void DsTrezor1RecordChanged(TObject *Sender);
    void DsTrezor1StateChange(TObject *Sender);
    void bDelObligClick(TObject *Sender);
    void BDelTrezClick(TObject *Sender);
    void DeleteGridTrezor1(TDataSource *Sender);
    void Documenteasociate1Click(TObject *Sender);
    void BaseDSRecordChanged(TObject *Sender);
    void CheckColumnTr1Hidden(TQlvDBColumn *Column, bool &isHidden);
    void CheckColumnOblHidden(TQlvDBColumn *Column, bool &isHidden);
    // The payments, collections and balance panels from the header.
    void AfiseazaTotaluri();
    // The current line's visible obligations on the obligations grid.
    void SetFilterToOblig();
    // The lines grid on the current line's Curs (a rate the save asks for).
    void FocusCurs();

    // ---- meanings ----
    // The meaning code of a line's kind and counterpart; kind 2 is a payment.
    static int32_t Semnificatie(int32_t TipTranz, int32_t ObiectTranz);
    int32_t GetSemnificatieTranzactie() const;
    // The picker kind of a line whose counterpart is 0, 1 or 3.
    static TTipObligPIF TipOblig(int32_t TipTranz, int32_t ObiectTranz);
    TTipObligPIF GetTipOblig() const;
    // The counterpart list of a document type and line kind; rows map to counterparts through RandLaObiect.
    static std::vector<String> ListaContrapartide(int32_t TipDoc, int32_t TipTranz);
    static int32_t RandLaObiect(int32_t TipDoc, int32_t Rand);
    static int32_t ObiectLaRand(int32_t TipDoc, int32_t Obiect);
    int32_t FillAndSelectOption();
    // The checks of a chosen counterpart kind, then its search and what the choice brings in; false when refused
    // (after the message) or Opt < 0.
    bool DoSolveSemnificTranz(int32_t Opt);
    // A confirmed choice: clears the line's obligation rows when the counterpart changed, then sets it.
    void AplicaContrapartida(int32_t Opt, int64_t Cod, bool ScrieCod);
    // The line's description from the chosen counterpart's row (Den_Part, Nume/Prenume, SimbolBanca/NrCont,
    // Den_Cont after the counterpart kind).
    void SetDenTranz(TDataSet *Vedere);
    static String TextDenTranz(int32_t TipTranz, int32_t Obiect, TDataSet *Vedere, const String &NumeParte,
                               bool AreAgent, bool AreCodPart, const String &DenDobanda);
    void OnTipDecontChanged(int32_t SemnifTranz, TDataSet *aObligPIF);
    static bool StingereVirament(int32_t SemnifCodStins);
    static bool GetCodObligStins(int64_t CodStingator, TDataSet *StingereTbl, int64_t &CodStins,
                                 int64_t &Ordonantare);
    // The current line's obligation rows, each with its general records and links.
    void StergeObligatiiLinie();

    // ---- obligations written by a line ----
    // true when "PlatiOrdFurn" is 1; set each time a line's open obligations are brought in
    bool PlatiOrdonantate = false;
    bool FromGrila = false;
    // the person record of the employee chosen for the line (the persons lookup sets it)
    int64_t CodIoPersAles = 0;
    // the current rows of the persons and accounts choosers, when the line's counterpart was chosen through them
    TDataSet *PersoanaAleasa = nullptr, *ContAles = nullptr;
    // the open-obligations picker, alive only during one AduObligatiiPlataIncasare
    TEObligPIF *ObligPIFPicker = nullptr;
    // for type 33 the person's currency, else the account's
    int64_t MonedaDoc() const;
    // the line's counterpart is neither -1 nor 4 nor 5
    bool InterzisValoriNegative() const;
    // the account is a split-VAT account or the line pays VAT
    bool TranzactieSplitTVA() const;
    void ScrieInGeneral(int32_t SemnifTranz);
    // Appends one obligation row of the current line after its general record; its temporary key.
    int64_t ScrieInOblig(int32_t SemnifTranz, double Valoare, double Rest, const String &DenDocLegatura,
                         int32_t SemnifCodStins, int64_t CodObligAsociat, int32_t ICont, const String &SimbolCont,
                         double TVAAvansStins, double CoefProvizion);
    // The direct-on-account obligation of the current line; Ales is the chosen account's row (may be null).
    void DoRezolvaDirectPeCont(int64_t ICont, const String &Simbol, bool ForteazaModificareICont, TDataSet *Ales);
    bool GetCodlegaturaPlata(int64_t CodObligPIF, double Valoare, int32_t SplitTVA, int64_t &CodPlata1,
                             int32_t &TipDocPlati);
    double ValoareObligPIF(TDataSet *aTbl) const;
    double ValoareObligPIFDeScazut(TDataSet *aTbl) const;
    static String PrelSeriaDoc(const String &SeriaDoc);
    // a value as the payment-order lookup writes it: "0.####" with a point
    static String ValoareText(double Valoare);

    // ---- open obligations of a line ----
    // Brings the current line's obligation rows up to date for its counterpart; Ales is the chosen account's
    // row for direct-on-account lines.
    void AduObligatiiPlataIncasare(int64_t CodPart, TDataSet *Ales);
    void RezolvaAngajat();
    void RezolvaDobanda();
    void RezolvaVirament();
    void RezolvaAvans(double Valoare, TTipObligPIF Tip);
    void StergeAvans();
    void CheckCecuriLaGramada(TTipObligPIF Tip);
    void CheckObligdeStinsCURS();
    void CheckObligdeStinsCURSDinRetururi(double Valoare);
    // The links of the picker's taken rows: a row and link per taken obligation, changed in place or removed
    // when the line already settled it; ValExclusCecuri gets what was taken from other than in-course rows.
    void CheckLegaturi(int32_t SemnifTranz, double &ValExclusCecuri);
    // Before the picker shows: what the loaded document settled goes back to the offer, what other lines settle
    // now is taken from it, the line's own links show as taken.
    void ScadeStinse();
    bool DePeSertar(int64_t CodTrezor1) const;
    void ScrieInStingere(int64_t CodStins, int64_t CodStingator, double Valoare);
    // the picker row's existing settlement follows the taken amount
    void CheckValoare(double Valoare);
    // the picker row's settling row and its link go
    void ElibereazaLegaturi();
    // A returned cheque or bill (document 31) reopens what the instrument had settled: a negative settlement of
    // each invoice (700/750) and a settlement of each advance (701/751), replacing those of an earlier run.
    void CheckReactivareObligatii(int64_t CodObligAsociat, int32_t SemnificatieCodStins);

    // ---- VAT ----
    void CalculeazaTVA();
    void PropagaValCampInGeneral(int64_t CodGeneral, double ValCamp, int FieldIndex);

    // ---- editing a line: cell buttons, cancelling, propagation ----
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
    TQlvGlassButton *bAddTrez = nullptr, *BStingeri = nullptr, *BJurnal = nullptr;
    int64_t BancaCursTrezor = 0;
    bool fSkipTrezor1DataChanged = false;
    // the current line's value in lei as last written into its remarks
    String OldValLei;
    // the document is blocked for this user
    bool OperareBlocata = false;
    int LastCodTrez1 = 0;
    static bool LinieObligCareStinge(int32_t Semnificatie);
    static bool LinieObligDeStins(int32_t Semnificatie);
    int IndexFieldMoneda() const;
    // A cancelled line settles nothing and owes nothing; its rows keep the amounts in ValoareAfisata.
    void AnuleazaObligPIF(int64_t CodTrezor1);
    void ReactiveazaObligPIF(int64_t CodTrezor1);
    void StergeLiniiObligPIF();
    void GridTrezor1EditButtonClick(TObject *Sender);
    void GridTrezor1KeyDown(TObject *Sender, std::uint16_t &Key, TShiftState Shift);
    bool LinieGoala();
    void GetCurs();
    bool Selectievalida(int64_t CodComanda, int64_t CodTrezor1);
    // the order chosen for the line (its text "PrefixDoc NrDoc/DataDoc"), unless another line has it
    void LeagaComanda(int64_t CodComanda, const String &Text);
    void DsTrezor1DataChange(TObject *Sender, TField *Field);
    bool IncasareFaraCarnet() const;
    void AnuleazaUtilizareCarnet(bool Plati);
    void SeteazaUtilizareCarnet(bool Plati);
    void CheckResetRivuVid();
    void AfiseazaValoareLei();
    void SetValCEC();
    void PropagaCursInOBLIGPIF();
    void PropagaCursInObligCEC();
    bool TranzactiaNasteObligatiiStinse();
    void SchimbaIContOblig();
    void PropagaTermenInObligCECuri();
    static String TextModuriPlata(int32_t Moduri);
    void AvertizareModuriPlata(int64_t CodPart);
    bool ObligDeRegularizat() const;
    void AdjustGridOblig();

    // ---- the obligations grid ----
    // the accounts chooser of direct-on-account rows: true with the chosen account, symbol and name
    std::function<bool(int64_t ICont, int64_t &Cont, String &Simbol, String &Den)> AlegeCont;
    bool ReturAvansFurn() const;
    bool ReturAvansClient() const;
    void AjusteazaGridpentruSplitTVA();
    bool ModificareValida();
    void CheckResetCC();
    void DsTrezor2DataChange(TObject *Sender, TField *Field);
    bool CanChangeICont();
    bool AcceptSchimbareCheltAvans(int64_t ContNou);
    void AplicaContContabil(int64_t ICont, const String &Simbol, const String &DenCont);
    void SelectProcTVA();
    void GridObligEditButtonClick(TObject *Sender);
    void DsTrezor2RecordChanged(TObject *Sender);
    void DsStingereDataChange(TObject *Sender, TField *Field);
    void CheckCodPlata(TDataSet *DataSet, bool &CanSelect);
    void CheckPart(TDataSet *DataSet, bool &CanSelect);
    void GridObligKeyDown(TObject *Sender, std::uint16_t &Key, TShiftState Shift);
    void bAddObligClick(TObject *Sender);
    void GridObligColumns0TitleButtonClick(TObject *Sender);
    void GridObligDblClick(TObject *Sender);
    void BStingeriClick(TObject *Sender);
    // what the module's scroll of the obligations asks of the window
    void ObligPIFScroll();

    // ---- locks ----
    void CheckOperareBlocata();
    void CkeckReadOnlyColumns();
    void Trezor1AfterScroll(TDataSet *DataSet);

    // ---- the header's account ----
    struct TContAles
    {
        bool Ales = false;
        int64_t ContBanca = 0;
        String NrCont;
        int64_t CodMoneda = 0;
        String SimbolMoneda;
        int64_t Credit = 0;
        double CursReg = 0;
    };
    // The date and edit checks of an account choice; the old account kept.
    bool PoateAlegeCont();
    // The chooser's answer written into the header, or the old account back when refused.
    bool AplicaContBanca(const TContAles &Ales);
    void GetSoldPers();
    void DoInitBancaInCurs();
    void BaseDSDataChange(TObject *Sender, TField *Field);

    // ---- navigator ----
    String SoldContLaData();
    void AfterMasterTableRecordChanged();
    void NavigatorBeforeOperation(TComponent *Sender, TQlvDBNavigatorOperation Op);
    void NavigatorAfterOperation(TComponent *Sender, TQlvDBNavigatorOperation Op);

    // ---- the counterpart searches ----
    TQlvDBDataConnection *DCPart = nullptr, *DcPers = nullptr, *DcNCont = nullptr, *DCNCont1 = nullptr,
                         *DCViramente = nullptr, *DcAgenti = nullptr;
    TQlvDBDataConnection *DCPartConnect();
    TQlvDBDataConnection *DcPersConnect();
    // Simplu: the plain chart of accounts even when payments follow authorisations
    TQlvDBDataConnection *DcNContConnect(bool Simplu);
    TQlvDBDataConnection *DCViramenteConnect();
    TQlvDBDataConnection *DcAgentiConnect();
    // The search of a connection positioned on Initial; its chosen row, or null.
    TDataSet *Cauta(TQlvDBDataConnection *DC, int64_t Initial, bool Redeschide);
    // The search of a confirmed counterpart kind and what its choice writes.
    void CautaContrapartida(int32_t Opt);
    void CheckAgent();
    void CheckPartDirectPeCont();

    TQlvDBDataConnection *DCMoneda = nullptr, *DCBank = nullptr, *DCBankCont = nullptr;
    TSelectContBanca *SelectContBanca = nullptr;
    // the line's supplier or client order, chosen among the partner's
    void MakeLinkToCmd();
    // the accounts search of an obligation's account change (the default of AlegeCont)
    bool AlegeContContabil(int64_t ICont, int64_t &Cont, String &Simbol, String &Den);
    void BContClick(TObject *Sender);
    void BMonedaClick(TObject *Sender);
    void BJurnalClick(TObject *Sender);
    void DCBankContConnect();
    void BBankaClick(TObject *Sender);
    void BBankaComeback(TObject *Sender);

    void GridTrezor1DrawACell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol, TColumn *Column,
                              uint32_t State, bool &Painted);
    void GridObligDrawACell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol, TColumn *Column,
                            uint32_t State, bool &Painted);

    // ---- cheque drawer ----
    TQlvDBDataConnection *DCSertar = nullptr;
    TQlvDBDataConnection *DCSertarConnect();
    void BSertarClick(TObject *Sender);
    void SertarClick(TObject *Sender);
    void OnSelectSertar(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    // The lines, general records, obligations and settlements that cash or pay one drawer item.
    void MakeLinkSertarCEC(int64_t CodSertar);
    // The counterpart kind (0 partner, 1 return) of a drawer link by its obligation's meaning, account index and
    // value, for a payment (TipTranz 0) or a collection.
    static int32_t IncadrareInObiectTranz(int32_t TipTranz, int32_t Semnificatie, int32_t ICont, double ValOblig);

    TQlvDBDataConnection *DCConst = nullptr, *DCCmdInt1 = nullptr;
    // the obligations' and lines' cell lookups, connected when the form is made
    TQlvDBDataConnection *DCAllGest = nullptr, *DCCentreCost = nullptr, *DCAnalizaNod = nullptr, *DCParcAuto = nullptr,
                         *DcPersJustif = nullptr, *DcCarneteChitante = nullptr, *DsCarnetePlati = nullptr,
                         *DCSubunit = nullptr, *DCAnaliza = nullptr;
    void ConecteazaCautari();
    // the number books' lookup of payments or of receipts over the module's current book, or null
    TQlvDBDataConnection *SursaCarnete(bool Plati);
    // the cost centres offered for the current obligation (only its account's for meanings 900 and 950)
    void BeforeShowCC(TObject *Sender, TDataSet *DataSet);
    // the analysis nodes offered: those of the header's analysis
    void BeforeShowAnalizaNod(TObject *Sender, TDataSet *DataSet);
    void GridObligSelectCell(TObject *Sender, int ACol, int ARow, bool &CanSelect);
    // the journal of the document the current obligation settles, into JurnTable
    void JurnalDocStins(TQlvDBSQLTable *&JurnTable);
    void BFindTextClick(TObject *Sender);
    TQlvGlassButton *BFindText = nullptr, *BFindTextNext = nullptr;
    // the line's internal order, among those of its production management unit
    void AlegeComandaInterna();
    void Constante1Click(TObject *Sender);
    void Mesagerie1Click(TObject *Sender);
    void ViewTablesClick(TObject *Sender);
    void BWizClick(TObject *Sender);

    // ---- crash copy and templates ----
    // the tables a template keeps: the header with key 0, the lines with negative keys and header key 0
    static const char *const TabeleSablon;
    bool SursaInEditare() const;
    void SalvareDateClick(TObject *Sender);
    void RestaurareClick(TObject *Sender);
    void SalvareSABLON1Click(TObject *Sender);
    void RestauraredinSABLON1Click(TObject *Sender);
    TMenuItem *SalvareSABLON1 = nullptr, *RestauraredinSABLON1 = nullptr;
    // a template is saved while browsing and imported while editing
    void PopupLinkPopup();

    // ---- statement import ----
    // the reader of the running import, owned by its command; null outside an import
    TMT940 *MT940 = nullptr;
    // One statement transaction of the reader turned into a document line.
    void OnImportLinieMT940(TObject *Sender);
    // The dialect code: "FormatMT940", or with 4 the one of the document's bank.
    int32_t GetTipFormat();
    // The reader of a dialect over a file, for the document's date text and account number.
    static TMT940 *CreeazaCititor(int32_t TipFormat, bool BTRLNou, const String &FileName, const String &DataExtras,
                                  const String &NrCont);
    // The summary row's statement imported; DataDoc moved to a later statement's date.
    void ImportaExtrasul();
    // The fees the reader collected written onto the lines of their references.
    void AplicaComisioane();
    // The open invoices of the partners of the lines without obligations settled by those lines, due date first;
    // what a partner line does not use up becomes an advance.
    void StingeriAutomate();
    // the items of the statement-file import: payments and collections, payments only, collections only
    TMenuItem *platisiincasari1 = nullptr, *doarplati1 = nullptr, *doarincasari1 = nullptr;
    // A statement file of the document's bank imported into the document; the sender is one of the three items.
    void ImporttranzactiidinformatulMT9401Click(TObject *Sender);
    // shown instead of the file import on an account of the bank with its own interface
    TMenuItem *ImportAPILibraBank = nullptr;
    // The transactions of the document's day read from the bank's open interface.
    void ImportAPILibraBankClick(TObject *Sender);
    // The links of the imported line being added: the supplier payment orders named in the transaction, a
    // promissory note or cheque in course, the employee's obligation from the person's monthly record.
    void CheckInchiderePlatiMT103();
    void CheckInchidereVirament(int64_t CodCasa);
    void CheckInchidereBO();
    void DoPlataAngajat(TDataSet *RecordPers);
    // One row written by an import for a line: its general record and its obligation (Extra sets the further
    // fields of the obligation before it is posted); the obligation's key.
    struct TObligImport
    {
        int64_t CodTrezor1 = 0, Moneda = 0, ICont = 0, CodPart = 0;
        int32_t Semnificatie = 0;
        double Curs = 1, Valoare = 0, TVA = 0;
        String DenDocLegatura, SimbolCont;
    };
    int64_t ScrieObligImport(const TObligImport &R, const std::function<void(TDataSet *)> &Extra = {});
    // The settlement link of an import; under split VAT the amount is the link's split-VAT amount.
    void ScrieStingereImport(int64_t CodStins, int64_t CodStingator, double Valoare, int64_t CodPlata1,
                             bool SplitTVA);

    // ---- smaller commands ----
    TPanel *PCenter = nullptr;
    TQlvGlassButton *bToate = nullptr, *BExtTrezor = nullptr;
    TPopupMenu *PopupToate = nullptr, *PopupTrezor1 = nullptr, *PTipIntrare = nullptr;
    TMenuItem *Salvareintermediara1 = nullptr, *Mesajeoffline1 = nullptr, *AnuleazaLegaturaComanda1 = nullptr;
    TQlvDBDataConnection *CampanieDC = nullptr;
    // Alt with minus deletes in the focused grid, Alt+1/Alt+2 focus a grid, Alt+P chooses the line's meaning.
    void FormKeyDown(std::uint16_t &Key, TShiftState Shift);
    void AlegeSemnificatie();
    // Both grids to their widths; PCenter centred with POpBloc at its left.
    void FormResize();
    // Saves the document and opens it again for editing.
    void Salvareintermediara1Click(TObject *Sender);
    void bTaxDeclClick(TObject *Sender);
    void AdaugaLaCampanieClick(TObject *Sender);
    void MesajeOffLineClick(TObject *Sender);
    void BExtTrezorClick(TObject *Sender);
    void AnuleazaLegaturaComandaClick(TObject *Sender);
    void GridTrezor1PrimaColoanaTitleClick(TObject *Sender);
    // From the current line to the last, numbers that follow the current line's, after the question.
    void RenumeroteazaLinii(TObject *Sender);
    // The open internal transfers to this cash desk up to the document's date, each collected by a new line with
    // its general record, obligation and link; transfers the document already settles are left out.
    void GetPlatiVirament();
    void GenereazaLinieVirament(TDataSet &Q, int64_t ICont);
    // bank symbol "-" account number
    String getInfoCont(int64_t CodBankCont);
    // a new document may start from here: not from a link or list, in a working month neither past nor blocked
    bool PoateAdaugaDocument() const;
    void BintrClick(TObject *Sender);
    void BiesClick(TObject *Sender);
    void AddNewIntrare(int32_t TipIntrare);
    void ConecteazaComenzi();
    // ---- tranches of a credit account ----
    // the line's first obligation, its general record and link as they were when the distribution started
    struct TCopiiTranse
    {
        std::vector<Variant> Oblig, General, Legatura;
        double Curs = 1;
    };
    // the title button of the obligations' tranche column: a collection of an internal transfer on a credit
    // account in a currency, with its first obligation's general record and link
    void GridObligColumns7TitleButtonClick(TObject *Sender);
    void LinkTranse(TDataSet *Legatura);
    void ScadeTranseStinse(TDataSet *V);
    void ChecklegaturiTranse(TDataSet *V, const TCopiiTranse &Copii);
    // ---- printouts ----
    // "Anulat" on a cancelled line, "Neoperat" on a document not operated when "PrintNeoperat" is 1
    String TextFundal();
    // list IdLista of the document (TotDocumentul: every line) or of the current line; printed once marks it
    void Tipareste(TQlvGlassButton *Buton, int32_t IdLista, bool TotDocumentul);
    void BPrintClick(TObject *Sender);
    void BPrintLinieClick(TObject *Sender);

protected:
    void DoShow() override;
    void Activate() override;

private:
    // A document from a cash-register receipt (FromBonCasa 1) saves itself and closes as soon as the window is
    // activated; a refused save leaves it open for the user.
    void SalveazaDinBonCasa();
    bool FSalvatDinBonCasa = false;
    // the line's own row of the meaning on the visible obligations (null when none)
    bool GasesteRandLinie(int32_t ICont, const String &Simbol, const String &Text, double Valoare);
    bool CondTVAAvans(int32_t Semn) const;
    // the picker's row of that obligation and payment-order mark made current
    bool RandPicker(int64_t CodStins, int64_t Ordonantare);
    String Constanta(const String &Simbol) const;
    TQlvDBColumn *Coloana(TQlvDBGrid *Grid, const String &Field) const;
    void Eroare(const String &Mesaj) const;
    void StopHint() const;
    TQlvSQLConnection *Conexiune() const;
    bool TVAEditabil() const;
    static bool ColoanaMereuReadOnly(const String &Field);
    bool ViramenteStinse();
    void ViramenteDupaCont();
    void SchimbaMoneda();
    void AfiseazaColoaneCurs();
    bool LiniiStinseAltundeva();
    void RetineContVechi();
    void PersoanaNoua();
    void PuneInNoteContabile(int FieldIndex, int64_t Valoare);
    void RevinoLaLinie();
    void StergeDateGoale();
    // a cash document of the current month while "CasaZiCurenta" is 1: its dates stay today's
    bool CasaInZiuaCurenta() const;
    void SchimbaObligLinie(int64_t CodTrezor1, bool Anulare);
    TQlvDBDataConnection *Legatura(TQlvDBDataConnection *&DC, const char *Name,
                                   const std::function<TQlvDBDataViewInfo *()> &View);
    void PlataOrdonantata(TDataSet *Ales);
    void FiltreazaOrdonantari();
    // the cost centre of the working month's account of that symbol
    bool CentruContLuna(const String &Simbol, int64_t &CodCentru) const;
};
