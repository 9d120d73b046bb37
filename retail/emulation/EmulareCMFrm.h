#pragma once
// The sales screen of the cash-register keyboard emulation: the receipt being built line by line over the receipt
// module, the state read from the firm's settings when it is created, the line, discount and barcode-terminal
// engines, the register lookup, scan mode, the stock view of the register's units with its local copy, the entry
// of a chosen article as a line within the locked stock, and the resolution of a scanned code.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <functional>
#include <memory>

class TAddNewDoc;
class TBCS;
class TButton;
class TControl;
class TCheckBox;
class TDataSet;
class TDiscountIesObj;
class TDocArticole;
class TEStocEmulare;
class TEdit;
class TField;
class TLabel;
class TMemTable;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBDataViewProps;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBMemTable;
class TQlvDBSQLTable;
class TQlvPaintedPanel;
class TRichEdit;
class TSpeedButton;
class TTabSheet;
class TEmulareDB;

// Switches of the screen's unit read when a screen is created.
extern bool FortezPretRaft, CereCantLaEmulare, IndiferentTipContabil, PretVanzarePretInreg;
extern int32_t CerePretLaEmulare, CodCatPretEmul;
// The stock picker open over the screen: the stock view's text reads its filter.
extern TEStocEmulare *EStocEmulare;

// A read code prepared for the search: a scale label (13 digits beginning with 2) becomes its article's registered
// code, its weight or count written on ECant formatted "0.000"; HIBC and GS1 codes give their article number.
String PrelCodBare(const String &CodBare, TButton *ECant);

class TEmulareFrm : public TQlvDBEditForm
{
public:
    explicit TEmulareFrm(TComponent *AOwner);
    ~TEmulareFrm() override;
    String ClassName() const override { return "TEmulareFrm"; }

    TEmulareDB *Modul() const;

    // ---- layout ----
    TPanel *PBon = nullptr, *PArticole = nullptr, *PBott = nullptr, *PEditFact = nullptr, *Pcant = nullptr,
           *PButoane = nullptr;
    TPageControl *TabBon = nullptr;
    TTabSheet *TabDocument = nullptr, *TabConfigurare = nullptr, *TabNumerar = nullptr;
    TQlvDBDefNavigatorToolbar *ArtNavigator = nullptr;
    TSpeedButton *BScanare = nullptr;
    TEdit *ECodBare = nullptr;
    TButton *ECant = nullptr, *btAnvAdd = nullptr, *btAnvDel = nullptr, *BEkiv = nullptr, *BInfo = nullptr;
    TQlvDBGrid *grdArt = nullptr, *gModPlata = nullptr, *GrdEmulStingeri = nullptr;
    TQlvDBDataSource *DSEmulare1 = nullptr, *DsEmulare2 = nullptr, *DsEmulStingeri = nullptr;
    TQlvPaintedPanel *PValDoc = nullptr, *PValDisc = nullptr, *PTVADOC = nullptr, *PTVADISC = nullptr;
    TQlvDBLookup *lkbCasa = nullptr;
    TQlvDBDataConnection *DCNCaseMarcat = nullptr, *DCObjEchiv = nullptr;
    TPopupMenu *PopupDoc = nullptr, *PopupArt = nullptr;
    TMenuItem *ImportBCS = nullptr;
    // the stock view of the register's units
    TQlvDBSQLTable *StocView = nullptr;

    // ---- objects owned ----
    TDocArticole *DocArtObj = nullptr;
    TDiscountIesObj *DiscObj = nullptr;
    TBCS *BCS = nullptr;
    TQlvDBMemTable *StocLocal = nullptr;
    TQlvDBDataViewProps *ArtInfoProps = nullptr;

    // ---- state read at creation ----
    bool UMAmbToUMP = false, KConstBlind = false, BonNouAfterPost = false, DoarVandutCM = false,
         EmulFaraInactive = false, SupervizCodInexist = false, FactSimplif = false, AllowVanzareStocNegativ = false,
         SkipRecalculStoc = false, AduArticoleFaraStoc = false, AvertizareArtFaraStoc = false,
         CereCantLaScanare = false, CatPretFromPart = false, CautareCodBareExtinsa = false, BonNouF3 = false,
         cautareCodAlt = false;
    int32_t EmulBtnSelArtClase = 0, EmulBtnSelCuPoze = 0, ContIncasareFactura = 0, ValCuTVA4 = 0, ColoanaCodBare = 0,
            AtentionareTransfer = 0, ColDiscEmul = 0, TipPretMultiplu = 0;
    int64_t ArtIncasUlterior = 0;
    double CantImplicitaEmulare = 0;

    // ---- state of the screen ----
    int32_t FModScanare = 0;
    bool inScanareCodbare = false, inPreluare = false, FromAppend = false, SchimbaArticol = false,
         flgSkipDataChange = false, flgFromDiscount = false, fSkimbareSemn = false, flgFromDistribVal = false;
    double OldValoare = 0, DiscountPart = 0, DiscUnicBon = 0;
    bool NeedRefreshPreturi = false;
    String FilterCaption;
    int32_t OldCatPret = 0;
    bool InAcordareLinieCadou = false;
    int64_t OldCodPart = 0;
    int32_t PuncteUsedIni = 0;
    double ValPuncteUsedIni = 0;
    bool ParolaDiscountBagata = false, OperatorAtentionat = false;
    int32_t AtentionareDiscount = 0, GestServValidare = 0;
    bool PretEditabil = false, ModiPretServ = false, AllowFiltruVid = false, Activated = false,
         TratezClaseDedicate = false, DoarUnNivel = false, FromImport = false;

    // ---- set-up and lifecycle ----
    void QlvDBEditFormCreate();
    void QlvDBEditFormClose();
    void InitDocArtContext();
    void InitDiscObjContext();
    void InitBCSContext();
    static void CalculeazaTVA(double Valoare, double ProcTVA, double &TVA);
    void BeforeBCSImpStart();
    void AfterBCSImpStop();
    void DCNCaseMarcatConnect();
    void SetGestiuniCasaOnServer(int64_t aCodCasa);
    void SetModScanare(int32_t Valoare);
    void btAnvAddClick();
    // The stock picker over the local copy, its choice taken by DoSelectArt; below Sub when given.
    void AlegeDinStoc(TControl *Sub);
    static double GetDiscountPart(int64_t CodPart);
    static String FiltruBlocat();
    static String Col_DenObiect();

    // ---- stock view ----
    void StocViewCustomizeSqlText();
    String V_Servicii(const String &Filtru);
    String V_STOCURI(const String &Filtru);
    String V_ArticoleFaraStoc(const String &Filtru);
    String V_OBIECTE_CU_STOC(const String &Filtru);
    String StocCumulat();
    String V_ARTICOLE_DE_STOC();
    String V_STOCLOCK_EMUL();
    String V_EMULARE1_NEPRELUAT();
    static String GetCodSubunitate();
    String ConditieJoinTVA(const String &ColoanaArticol);
    String PretMultiplu();
    String LiniePretMultiplu();
    String LiniePret(const String &DifPret, const String &PretInreg);
    String FiltruBlocatSiInactiv();
    String SelectArticole(int32_t Tip, const String &Conditii);
    String V_STOC_MARFA_MAGAZIN_SAU_FARAADAOS();
    String SelectStocuri(bool CuBlocate);

    // ---- local stock copy, stock information, equivalents ----
    void StocAfterOpen();
    void StocLocalBeforeOpen();
    void StocLocalAfterOpen();
    void GetInfoStocArticol(TRichEdit *Lista);
    void InfoStoc();
    void CheckEkivalente(bool Mute);

    // ---- article line entry ----
    void DoSelectArt(TDataSet *DataSet);
    void SetDiscount(double Valoare);

    // ---- scanned codes ----
    void GetCitireFromScanner(const String &CodBare, int64_t CodObiect, TMemTable *StocCursor);

    // ---- line events: amounts, stock locks, discount totals, editable cells ----
    void DSEmulare1DataChange(TField *Field);
    void DSEmulare1RecordChanged();
    void DoCalculDiscTotal();
    void UpdateStocLocalCantReal();
    void RecalculStocReal(TDataSet *DataSet);
    void btAnvDelClick();
    void grdArtEditButtonClick();
    void grdArtEnter();
    void CheckObiecteEditabile();
    void CancelModiField(int32_t Coloana);

    // ---- header events, payment modes and the navigator's follow-ups ----
    TQlvDBSQLTable *DsLocatii = nullptr; // the partner's locations
    bool TransferEfectuat = false;
    void BaseDSDataChange(TField *Field);
    // The cash row: the receipt's value less the other payment modes (negative when they exceed it).
    void CalculeazaCash(double ValDoc);
    // The receipt's number and client as the caption of its item among the documents open side by side.
    void MultiFormCaption() override;
    void DsEmulare2DataChange(TField *Field);
    void DsEmulare2RecordChanged();
    void ArtNavigatorAfterOperation(int32_t Operatie);
    // A new receipt's first step: "+" with EmulPlusVerde = 1, else scan mode with BonNouF3.
    void PasBonNou();
    void ArataIncasari();
    void ResetBonMasa();

    // ---- commands and keys ----
    // Whether the payment type is the meal vouchers' of the register model.
    bool IsBonMasa(int32_t TipPlata) const;
    // The amount of the current payment mode: the whole total, the other modes cleared (vouchers: their
    // calculator).
    void gModPlataEditButtonClick();
    // The change-due window on the cash part of the receipt.
    void BCalculRestClick();
    // The rights a receipt with lines needs to be left or abandoned; the navigator's operation is abandoned
    // silently without them.
    void ArtNavigatorBeforeOperation(int32_t Operatie);
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    // The quantity the next scan takes, typed on the on-screen keyboard; "1" when none is given.
    void ECantClick();
    // The automatic discounts of the whole receipt into its lines' discount column.
    void BAllDiscClick();
    // "Sold": the client's debts at the receipt's date (the client lookup first when there is none).
    void BSoldClick();
    // "Incasari": the register's sales totals.
    void BIncasClick();

    // ---- invoice from a receipt ----
    // "Factura": the invoice of the saved receipt, made by the document generator, or the one made before.
    void BDocClick();
    // A partner is set, unless the firm invoices receipts without one.
    bool ClientValid();
    // The generator's fill event: the new invoice's header, lines and totals from the receipt (Sender: the
    // generator).
    void GenerareDateFactura(TObject *Sender);
    // How the document generator is run (a test may answer in its place); unset: DoAdaugaDoc.
    std::function<int64_t(TAddNewDoc &Generator)> AdaugaFactura;

    // ---- on show and the non-fiscal receipt ----
    TQlvDBSQLTable *BonMasa = nullptr; // the meal-voucher kinds, with the count used on the receipt
    TLabel *LTextNefiscal = nullptr;
    void QlvDBEditFormShow();
    // A non-fiscal copy of the receipt on its register (one with an electronic journal).
    void DoListareNefiscala();
    // The register model's name as the caption shows it.
    static String DenumireModelCasa(int32_t TipCasa);

    // ---- handlers of special line sources (their own owners) ----
    int32_t GetCodCatPretEmul();
    int32_t GetTipPretMultiplu();
    String FiltruClaseDedicate();
    void DoSelectArtClaseCuButoane();

    // A supervisor's approval of the action (the password dialog's caption): granted without a dialog when nobody
    // may approve it, else only by an approver's OK; the approval is logged under the action.
    static bool AccesSupervizor(const String &Action, const String &Caption);

    // The quantity and price dialog over the current line; 1 when confirmed. Replaceable for the touch screen.
    int CereValoareLinie(const String &Coloana, const String &Text, bool CuInfo);

protected:
    void DoShow() override;
    // The article rights refreshed each time; the first one starts a new receipt as the navigator's add does.
    void Activate() override;

private:
    void Emulare1AfterScroll();
    void DoPreiaCantitate(TDataSet *Rand, double ParitateAmb);
    void DoPreiaCantServiciu(TDataSet *Rand, double ParitateAmb);
    void DoPreiaCantDinStoc(double ParitateAmb);
    void DoPreiaPretVanzare();
    double CantitateScanata() const;
    void Posteaza();
    void ConstruiesteEcran();
    // The real quantity of a stock position written into the local copy's row of that position.
    void RecalculPozitieStocLocal(int64_t CodObiect, int64_t CodGest, int64_t CodIoArt, double PretNirStoc);
    std::unique_ptr<TQlvDBSQLTable> FObiecteCuStoc;
    bool FCaseMarcatAlocat = false;
    int64_t FBonNouPornit = -1; // IDBon of the new receipt whose first step ran
};
