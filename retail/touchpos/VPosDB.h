#pragma once
// The touch point of sale's receipt module: one receipt with its lines, payments and settlements over the
// session's working tables of the receipt tables, the register it prints on (the module's Tag), its number held
// through the server's lock, its payment rows, the checks before a save, the print on the fiscal register, the
// totals, the link to the sale it was made from, the customer's credit on the central server and the link to the
// fiscal-device server that serves as customer display.

#include "framework/data/QlvDBDataModule.h"
#include "retail/emulation/EmulareCMDB.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TDataSet;
class TEmulare;
class TDudeIntf;
class TMultiFormsObj;
class TVPosXFrm;
struct TModPlata;

class TVPosDB : public TQlvDBModule
{
public:
    TVPosDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TVPosDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr;
    TQlvDBMasterTable *Emulare = nullptr;
    TQlvDBDetailTable *Emulare1 = nullptr, *Emulare2 = nullptr, *EmulStingeri = nullptr,
                      *EmulStingeri_Initial = nullptr;
    TQlvDBDataViewInfo *V_LISTA_EMULARE = nullptr;
    TQlvDBDetailTable *EMULPUNCTEUSED = nullptr;
    TQlvDBDataViewInfo *ViewMare_Multi = nullptr;

    double DataDeschidere = 0;
    int32_t LastIndexLocal = 0;
    TDudeIntf *AfisajDude = nullptr; // owned
    double ValEditata = 0;
    TVPosXFrm *FormaEditare = nullptr;
    int32_t ValidStocLaSalvB = 0;
    int32_t LiniiEmulare = 0;
    bool FacturareAfterPost = false;
    bool IsInterfataFacturare = false;
    bool IsInterfataFacturareRetail = false;
    int64_t OperatorCurent = 0;
    TEmulare *Casa = nullptr; // only while one receipt is validated
    bool ListareAutomata = false;
    bool EmulareRemote = false;
    bool SkipMessage = false;
    String IPServerEmulare;
    int32_t PortServerEmulare = 0, TimeOutServerEmulare = 0;
    bool FromFactura = false, FromComanda = false, FromVanzari = false;
    bool BonSalvat = false;
    double ValoareBon = 0;
    double ValoareCash = 0;
    int64_t LastOperator = 0;
    int64_t CodVanzare = 0;
    int64_t CodGestImplicita = 0;
    int64_t TipContabilImplicit = 0;
    // The receipt the document layer opens: the browse view then lists it alone.
    int64_t CodDocDeschis = 0;

    // Stand-in: touch point of sale card payment (TVPosXFrm): the screen's terminal transaction; without it a
    // card payment through a terminal is refused
    std::function<bool(double SumaCard)> TranzactieBancaOK;
    // Stand-in: touch point of sale full invoicing (TVPosXFrm): the screen's invoice button pressed after a save
    // that asked for the invoice
    std::function<void()> ApasaFactura;

    void SetCurrentModuleVar(TQlvDBModule *aModuleVar) override;
    // Opens a receipt among the documents open side by side, with the module's register kind and interface.
    static bool DeschideEditFormNonModal(TMultiFormsObj *aMultiFormObj, int64_t &CodDoc, int64_t TipDoc);
    int32_t GetLastIndexLocal();
    static int32_t GetTipCasaDeMarcat(int64_t CodCasa, int64_t &Subunitate, int32_t &Port, int32_t &Rata);
    // The payment rows of the register kind; in the retail invoicing interface the first three take the firm's
    // cash, bank and card accounts.
    void ResetListaModuriPlata(int32_t TipCasa);
    void GetModuriPlata(TModPlata *aModPlata);
    // The payments cover the receipt to the cent, none negative; Told when the refusal was reported, Cash the
    // amount paid in cash.
    bool ModPlataValid(bool &Told, double &Cash);
    bool DateValideBon();
    bool DoListare();
    // The payment mode of a bank card on the module's register kind.
    int32_t CodPlataCard() const;
    // The customer's credit on the central server; SalvareDoc while the receipt is saved.
    bool ValidareCreditRemote(bool SalvareDoc);
    void CheckAllocAfisajDude();
    void CheckParametriAfisajDude(int32_t Port, int32_t Rata);
    void UpdateRemoteTotalPuncte();

    void EmulareAfterOpen(TDataSet *DataSet);
    void EmulareNewRecord(TDataSet *DataSet);
    void EmulareBeforeNetEdit();
    void EmulareAfterNetEdit();
    void EmulareAfterNetAppend();
    void EmulareValidatePost(TObject *Sender, bool &CanPost);
    void EmulareBeforeNetPost();
    void EmulareAfterNetPost();
    void EmulareBeforeNetCancel();
    void Emulare1BeforeInsert(TDataSet *DataSet);
    void Emulare1NewRecord(TDataSet *DataSet);
    void ViewMareCustomizeSqlText(TObject *Sender);

    bool InterfataFacturare() const { return IsInterfataFacturare || IsInterfataFacturareRetail; }

private:
    TQlvDBDetailTable *Detaliu(const char *Name, const char *Tabela, const char *Cheie, bool AutoNumerotare);
    TQlvDBDataViewInfo *Vedere(const char *Name);
};

extern TVPosDB *VPosDB;

// The text of the credit check's reply read into its members; false when the reply is no object holding
// "InfoDatorii".
struct TInfoDatorii
{
    double SoldPart = 0, Credit = 0, ValoareDepasireTermen = 0;
    int64_t DepasireTermen = 0, FacturiCuSold = 0, ZileDepasire = 0;
};
bool CitesteInfoDatorii(const std::string &Raspuns, TInfoDatorii &Info, String &Eroare);
