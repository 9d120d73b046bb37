#pragma once
// The receipts of the cash-register keyboard emulation: the header, its article lines, payment modes, settled client
// obligations and loyalty points over the session's working tables, the defaults of a new receipt and line, the
// receipt number held through the server's lock, the browse views of issued receipts and the right to change a
// receipt. The touch point of sale's module (VPosDB) holds its receipts in the same tables.

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TDataSet;
class TEmulare;
class TEmulareFrm;
class TMultiFormsObj;
struct TModPlata;

// Positions of the working tables' columns: the server delivers them in this order.
// Receipt header (TMP_EMULARE).
inline constexpr int32_t fEMULARE_CodEmulare = 0, fEMULARE_NrBon = 1, fEMULARE_DataBon = 2, fEMULARE_Valoare = 3,
                         fEMULARE_ValoareDiscount = 4, fEMULARE_Listat = 5, fEMULARE_Preluat = 6,
                         fEMULARE_CodCasaMarcat = 7, fEMULARE_TVATotal = 8, fEMULARE_TVADiscount = 9,
                         fEMULARE_TipCasaMarcat = 10, fEMULARE_UserID = 11, fEMULARE_DataCreare = 12,
                         fEMULARE_DataListare = 13, fEMULARE_CodIes = 14, fEMULARE_CodPart = 15,
                         fEMULARE_IncasareClient = 16, fEMULARE_CodMonetar = 17, fEMULARE_CodPers = 18,
                         fEMULARE_CodPostRetail = 19, fEMULARE_CodAECustodie = 20, fEMULARE_CodLocatie = 21,
                         fEMULARE_CodAgent = 22, fEMULARE_Obs = 23, fEMULARE_CodRestNP = 24, fEMULARE_CodPartComis = 25,
                         fEMULARE_TextNefiscal = 26, fEMULARE_FactSimplif = 27, fEMULARE_IDBon = 28,
                         fEMULARE_Facturare = 29, fEMULARE_Delegat = 30, fEMULARE_ExclusDiscount = 31,
                         fEMULARE_CodPartRetail = 32, fEMULARE_CodIesRetail = 33, fEMULARE_CodSediuRetail = 34,
                         fEMULARE_PuncteCumul = 35, fEMULARE_ValPuncteCumul = 36, fEMULARE_DelegatRetail = 37,
                         fEMULARE_CodPartRetailComis = 38, fEMULARE_ValValuta = 39, fEMULARE_InfoFactura = 40,
                         fEMULARE_InfoClient = 41, fEMULARE_TotalPuncteUsed = 42, fEMULARE_TotalValPuncte = 43,
                         fEMULARE_SumaIncasata = 44, fEMULARE_CodCatPretPart = 45, fEMULARE_TipCatPretPart = 46,
                         fEMULARE_InfoDelegat = 47, fEMULARE_FactAnulat = 48;
// Article lines (TMP_EMULARE1).
inline constexpr int32_t fEMULARE1_CodEmulare1 = 0, fEMULARE1_CodEmulare = 1, fEMULARE1_CodObiect = 2,
                         fEMULARE1_IndexLocal = 3, fEMULARE1_PretArt = 4, fEMULARE1_Pret = 5, fEMULARE1_Cant = 6,
                         fEMULARE1_UmSec = 7, fEMULARE1_Discount = 8, fEMULARE1_CodIoArt = 9, fEMULARE1_CodGest = 10,
                         fEMULARE1_TVA = 11, fEMULARE1_TipLinie = 12, fEMULARE1_PretNirStoc = 13,
                         fEMULARE1_ContServ = 14, fEMULARE1_CodEmulStingere = 15, fEMULARE1_FaraStoc = 16,
                         fEMULARE1_CodComanda1 = 17, fEMULARE1_TipLivrare = 18, fEMULARE1_Cadou = 19,
                         fEMULARE1_PretPromo = 20, fEMULARE1_CodGestOrig = 21, fEMULARE1_CodNirStocRez = 22,
                         fEMULARE1_CodNirSerRez = 23, fEMULARE1_DiscManual = 24, fEMULARE1_CodPostRetail = 25,
                         fEMULARE1_CodSerie = 26, fEMULARE1_CodTransf1 = 27, fEMULARE1_PretNepromo = 28,
                         fEMULARE1_Promotionat = 29, fEMULARE1_ForcePromo = 30, fEMULARE1_InfoPromo = 31,
                         fEMULARE1_InfoPromoDisc = 32, fEMULARE1_CodPromo1 = 33, fEMULARE1_ProcTVABon = 34,
                         fEMULARE1_DenObiect = 35, fEMULARE1_DenUM = 36, fEMULARE1_Valoare = 37,
                         fEMULARE1_ProcTVA = 38, fEMULARE1_Paritate = 39, fEMULARE1_ValoareAfisata = 40,
                         fEMULARE1_CodExtern = 41, fEMULARE1_CodIntern = 42, fEMULARE1_NrDocLink = 43,
                         fEMULARE1_Promotie = 44, fEMULARE1_CodClasa = 45;
// Payment modes (TMP_EMULARE2).
inline constexpr int32_t fEMULARE2_CodEmulare2 = 0, fEMULARE2_CodEmulare = 1, fEMULARE2_TipPlata = 2,
                         fEMULARE2_Valoare = 3, fEMULARE2_Denumire = 4, fEMULARE2_CodBankCont = 5,
                         fEMULARE2_CodPostRetail = 6, fEMULARE2_CodCard = 7;
// Settled client obligations (TMP_EMULSTINGERI).
inline constexpr int32_t fEMULSTINGERI_CodEmulstingere = 0, fEMULSTINGERI_CodEmulare = 1,
                         fEMULSTINGERI_CodObligpif = 2, fEMULSTINGERI_Valoare = 3, fEMULSTINGERI_Info = 4,
                         fEMULSTINGERI_TipDocStins = 5, fEMULSTINGERI_SemnifDocStins = 6;
// Loyalty points used (TMP_EMULPUNCTEUSED).
inline constexpr int32_t fEMULPUNCTEUSED_Cod = 0, fEMULPUNCTEUSED_CodEmulare = 1, fEMULPUNCTEUSED_CodPunctaj = 2,
                         fEMULPUNCTEUSED_PuncteUsed = 3, fEMULPUNCTEUSED_ValAcordata = 4,
                         fEMULPUNCTEUSED_InfoPuncaj = 5;

class TEmulareDB : public TQlvDBModule
{
public:
    TEmulareDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TEmulareDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr;
    TQlvDBMasterTable *Emulare = nullptr;
    TQlvDBDetailTable *Emulare1 = nullptr, *Emulare2 = nullptr, *EmulStingeri = nullptr,
                      *EmulStingeri_Initial = nullptr, *EMULPUNCTEUSED = nullptr;
    TQlvDBDataViewInfo *V_LISTA_EMULARE = nullptr, *ViewMare_Multi = nullptr;

    int32_t LastIndexLocal = 0;
    TEmulareFrm *FormaEditare = nullptr;
    bool SoferRAC = false, FromStingereGlobala = false;
    TEmulare *Casa = nullptr;
    bool ExistaCustodii = false, ExistaIntermed = false;
    bool EmulareRemote = false;
    String IPServerEmulare;
    int32_t PortServerEmulare = 0, TimeOutServerEmulare = 0;
    // the receipt is being made from an invoice, an order or a sale
    bool FromFactura = false, FromComanda = false, FromVanzari = false;
    bool BonSalvat = false;
    double ValoareBon = 0, ValMaximaBon = 0, ValMaxIncasariClienti = 0, ValMaxIncasariPF = 0;
    int64_t CodVanzare = 0;
    int32_t LiniiEmulare = 0;
    int64_t LastOperator = 0;

    // The given instance becomes the module variable (documents open side by side each have one).
    void SetCurrentModuleVar(TQlvDBModule *aModuleVar) override;
    // Opens a receipt among the documents open side by side.
    static bool DeschideEditFormNonModal(TMultiFormsObj *aMultiFormObj, int64_t &CodDoc, int64_t TipDoc);
    // The largest line index stored for the receipt of the header (0 when none).
    int32_t GetLastIndexLocal();
    // The model of a register and, in Subunitate, its subunit (in Port and Rata, when given, its serial port and
    // speed code); 0 and the outputs unchanged when there is none.
    static int32_t GetTipCasaDeMarcat(int64_t CodCasa, int64_t &Subunitate, int32_t *Port = nullptr,
                                      int32_t *Rata = nullptr);
    // The right to change or delete the receipt: an approver's OK when the firm asks for one.
    bool DreptDeModificare(const String &Act);
    // The payment rows of a register model: one per payment type it knows, renamed, its amounts kept; the types
    // the model lacks or marks invisible lose their rows.
    void ResetListaModuriPlata(int32_t TipCasa);
    // The payment-mode record of the module's model (Tag) filled from the payment rows above 0 (cash never).
    void GetModuriPlata(TModPlata *aModPlata);
    // Prints the receipt on Casa. True when printed (the receipt is marked so) or when it may be stored unprinted.
    bool DoListare();
    void ViewMareCustomizeSqlText(TObject *Sender);

    // ---- validation and saving ----
    // The header's validate-post hook: checks the header, the payment modes, the client's daily cash ceiling and
    // the lines, takes a card payment and prints the receipt; a receipt is stored only printed or when the
    // cashier chose to store it unprinted.
    void EmulareValidatePost(TObject *Sender, bool &CanPost);
    // The lines checked and handed to Casa's article list.
    bool DateValideBon();
    // The payment modes add up to the receipt's value to the cent; SkipMsg when the refusal was reported.
    bool ModPlataValid(bool &SkipMsg);
    // A card payment of the amount on the firm's card terminal.
    bool TranzactieBancaOK(double SumaCard);
    // The client's cash of this receipt and of his other collections that day above his ceiling (reported).
    bool DepasireLimitaIncasarePrinCasa();
    // A line sold below its lowest purchase price: warned, refused only when the firm blocks it.
    bool CheckAdaosNegativ(TDataSet *Linie, int32_t Mod);
    void EmulareBeforeNetPost();
    void EmulareAfterNetPost();
    // The lines being posted copied to the session's TMP_EMULARE1_BACKUP.
    void SalvareBackUp();
    // The sale the receipt was made from names it and takes its totals.
    void MakeLinkVanzare();
    // The articles of the receipt that fell below their minimum stock of the session subunit, warned.
    void CheckStocMinim();

protected:
    void QlvDBModuleCreate();
    void EmulareNewRecord(TDataSet *DataSet);
    void Emulare1NewRecord(TDataSet *DataSet);
    void Emulare1BeforeInsert(TDataSet *DataSet);
    void Emulare1BeforeDelete(TDataSet *DataSet);
    void EmulareBeforeNetEdit();
    TQlvDBDetailTable *Detaliu(const char *Name, const char *Tabela, const char *Cheie, bool AutoNumerotare);
    TQlvDBDataViewInfo *Vedere(const char *Name, const String &Caption);
};

extern TEmulareDB *EmulareDB;

// The payment-mode record of a register model, with its amounts in field order: payment type n goes to amount
// n - Decalaj, for n from 1 to MaxTip. Over the given record when it is the model's, else over a new zero-filled
// one (kept in Nou). No record for a model the receipt is not printed on.
struct TModPlataCasa
{
    TModPlata *Record = nullptr;
    std::unique_ptr<TModPlata> Nou;
    std::vector<double *> Sume;
    int32_t Decalaj = 1, MaxTip = 0;
    std::vector<String *> Nume; // the names that follow the amounts (Activa), for types 1, 2, 3
    double *Suma(int32_t TipPlata) const;
};
TModPlataCasa ModPlataCasa(int32_t TipCasa, TModPlata *Existent = nullptr);
// The payment type of a card on a register model.
int32_t TipPlataCard(int32_t TipCasa);
// The payment record of a model the touch point of sale prints on: those above but Optimus, RomPos2000 and the
// Partner models, with Incotex and the Tremol models besides.
TModPlataCasa ModPlataCasaTouch(int32_t TipCasa, TModPlata *Existent = nullptr);
// The payment rows above cash with a positive amount written into their slots of the record (Activa: their names
// too, cut to 10 characters); nothing unless the record is the model's.
void ModuriPlataInRecord(TDataSet *Plati, const TModPlataCasa &m, TModPlata *aModPlata);

// The largest line index stored for a receipt (0 when none).
int32_t UltimulIndexLocal(int64_t CodEmulare);
// The payment rows of a register model over the receipt's payment table: one per payment type it knows, renamed,
// its amounts kept; the types the model lacks or marks invisible lose their rows. RandNou completes a new row.
void ResetModuriPlataBon(TDataSet *Antet, TDataSet *Plati, int32_t TipCasa,
                         const std::function<void(TDataSet *Rand, int32_t TipPlata)> &RandNou = {});

// The totals of a receipt's lines: values and VAT, and the discount below the shelf price with the VAT it holds.
struct TTotaluriBon
{
    double Discount = 0, TVADiscount = 0, Valoare = 0, TVA = 0;
};
TTotaluriBon TotaluriLiniiBon(TDataSet *Linii);
// The totals written into the header, rounded to 7 decimals.
void ScrieTotaluriBon(TDataSet *Antet, const TTotaluriBon &t);
// The sale names the receipt (as its invoicing receipt when Facturare) and takes the totals of its two receipts,
// in a transaction of its own.
void LeagaBonDeVanzare(int64_t CodVanzare, int64_t CodEmulare, bool Facturare);

// The receipt module in use: the touch point of sale's when "EmulTouchScreen" is set, else the keyboard emulation's.
TQlvDBModule *ModulBonuri();

// The receipt type of the document generator (-16): the touch point of sale's module when the firm constant
// "EmulTouchScreen" is set, else the keyboard emulation's.
void InregistreazaBonuriEmulare();
