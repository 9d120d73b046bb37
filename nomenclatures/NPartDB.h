#pragma once
// Business partners: the data module of one partner being edited (the partner row, its monthly and CRM records,
// banks, delegates, locations with their monthly records, contacts, discounts, fiscal codes and the smaller
// detail rows), its save check, deletion check and code generation, the views through which every other screen
// picks a partner, a location, a fiscal code or a contact; the current partners of three lookups; and the
// read-only facts about a partner that documents ask for.
#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TAcceleratorObj;
class TDetailAnLuna;
class TQlvDBSQLTable;
class TQlvSQLConnection;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

extern int64_t PART_CURENT;
extern int64_t Part_Curent_CF;
extern int64_t Part_Curent_Locatii;

class TDBPart : public TQlvDBModule
{
public:
    TDBPart(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDBPart() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NPartTable = nullptr, *AgendaTable = nullptr;
    TQlvDBDetailTable *NPart1 = nullptr, *NPart1CRM = nullptr, *NPartB = nullptr, *NPartTR = nullptr,
                      *NPartTr_Lnk = nullptr, *NPartTr_Lnk1 = nullptr, *NAgenda = nullptr, *Nagenda1 = nullptr,
                      *NPersCont = nullptr, *NPartDisc = nullptr, *NPartCodFisc = nullptr, *NPartLstClase = nullptr,
                      *NPartConcurenti = nullptr, *NPartOportunitati = nullptr, *NPartActivit = nullptr,
                      *NPartDomAct = nullptr, *NPartSubunit = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicAll = nullptr, *ViewMicCont = nullptr,
                       *ViewMicTask = nullptr, *ViewMicLeads = nullptr, *ViewMicMailuri = nullptr,
                       *ViewMicComisionari = nullptr, *ViewMicProducatori = nullptr, *ViewAccounts = nullptr,
                       *ViewLeads = nullptr, *ViewMicCodFisc = nullptr, *ViewMicContact = nullptr,
                       *ViewMicLocatiiPart = nullptr, *ViewPromoOf = nullptr, *VSoldDePlata = nullptr,
                       *V_LISTA_PART = nullptr;

    int64_t CodPart = 0;
    int64_t OldLocalit = 0;
    std::function<void(TDBPart *)> FBeforeShowSoldPart;
    int32_t ValidareScadentaV = 0, ValidarePersUnica = 0;
    int32_t CodClonareCRM = 0;
    bool NeedEditExtensii = false;
    // The card's stepping wizard (the card owns it); a refused save stops a running one.
    TAcceleratorObj *Accelerator = nullptr;
    bool LivrareLaBeneficiar = false;
    int32_t SplitTVAInitial = 0;
    int32_t SubunitateSoldPart = 0, ClasaPart = 0, MonedaSoldPart = -1;
    String DatareferintaSoldPart;
    String ColoaneExtensie;
    std::unique_ptr<TDetailAnLuna> NPart1_DetailObj, NAgenda1_DetailObj;
    // A new partner is filled from it (DenPart, RegCom, CodFiscal), as an electronic invoice gives them.
    TDataSet *EFactNewPart = nullptr;
    // Set while a new partner is started from the producers' lookup.
    bool DinProducatori = false;
    // The open card's extension command; run when mandatory extension columns are empty.
    std::function<void()> DeschideExtensii;

    void ShowRecord(int64_t Cod, const String &FldName) override;

    void NPartTableNewRecord(TDataSet *DataSet);
    void NPartTableAfterNetPost(TObject *Sender);
    void NPartTableAfterNetCancel(TObject *Sender);
    void NPartTableBeforeNetEdit(TObject *Sender);
    void NPartTableBeforeNetDelete(TObject *Sender);
    void NPartTableValidatePost(TObject *Sender, bool &CanPost);
    void AgendaTableValidatePost(TObject *Sender, bool &CanPost);
    void NPart1NewRecord(TDataSet *DataSet);
    void NPart1AfterInsert(TDataSet *DataSet);
    void NAgendaNewRecord(TDataSet *DataSet);
    void Nagenda1AfterInsert(TDataSet *DataSet);
    void NPartTRNewRecord(TDataSet *DataSet);
    void NPart1CRMBeforeDelete(TDataSet *DataSet);

    void DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next);
    void DescriereLunaraNouaCRM(TDataSet *Prior, TDataSet *Next);
    void DescriereLunaraSediuNoua(TDataSet *Prior, TDataSet *Next);
    void FilterNAgenda1TempTable(TDataSet *DataSet);
    int32_t MaxIndexLocal(TQlvDBDetailTable *Tbl, const String &IndName);
    void CheckColExtensiiObligatorii();
    bool ExistaSoldFaraSplit();
    // The current fiscal code against the EU VAT register: tells the verdict and, for a partner being edited,
    // offers the registered name.
    void ValidareUE();
    void GenerareCodInternUnic(TObject *Sender);
    void GenerareCodExternUnic(TObject *Sender);
    // Rebuilds the text of a partner view from the module's filters, the session and the user's rights.
    void Make_Sql_Views(TQlvDBDataViewInfo *View);
    void CustomizeSql(TQlvDBDataViewInfo *View);

    // Normalises a location's e-mail text: one address per entry, entries joined by " ; ".
    static String NormalizeazaEmail(const String &Email);
    // The discount-criterion list of the firm constant, as integer codes joined by commas; empty when any entry
    // is not an integer code.
    static String ListaCoduriIntregi(const String &Lista);

private:
    void CreeazaViews();
    int64_t FCheieNoua = 0;
    int64_t CheieTemporara() { return --FCheieNoua; }
    bool PartAreTranzactii(int64_t Cod, String &Tip);
    bool CoduriFiscaleValide(bool PF, bool Blocat);
    void ReleaseCoduri();
    void RegenereazaCoduri(const char *Procedura);
};

extern TDBPart *DBPart;

// Checks an EU VAT number with the outside checker: 0 not registered, 1 valid (with the registered name and
// address), 2 to 4 connection errors, 5 checker not found, 6 checker could not run. Until the checker is installed
// the answer is 5.
extern std::function<int(const String &Code, String &Name, String &Address)> ValideazaCodFiscalInBazaEU;

// Opens into the query (on the main connection when it has none) the partner's monthly record in force in the
// month: the latest one starting not after it. False when there is none (the query is open and empty).
bool GetRecordNPart1(int64_t CodPart, int32_t An, int32_t Luna, TQlvDBSQLTable *Query);
// The same for a partner location's monthly record.
bool GetRecordNAgenda1(int64_t CodAgenda, int32_t An, int32_t Luna, TQlvDBSQLTable *Query);

int64_t GetCodTipSediu(int64_t CodAgenda);
int64_t GetMonedaPartener(int64_t CodPart);
// A natural person without a personal numeric code; with messages on it warns "CNP eronat!".
bool PersoanaFisicaFaraCNP(int64_t CodPart, bool ShowMessages, TQlvSQLConnection *aConnection = nullptr);
// The partner's kind, and whether the fiscal code and the location are the partner's (a natural person's fiscal
// code always is).
int32_t GetTipPartener(int64_t CodPart, int64_t CodCodFiscal, int64_t CodAgenda, bool &CodFiscalOk, bool &LocatieOk,
                       TQlvSQLConnection *aConnection = nullptr);
String GetDenPart(int64_t CodPart);
// The location with its address, locality, county and country.
bool GetInfoLocatie(int64_t CodAgenda, TQlvDBSQLTable *Query);
// The partner's default active delegate and its name; 0 and empty when none.
int64_t GetDelegatImplicit(int64_t CodPart, String &Delegat);
// The partner's active registered offices (roles 4 to 7), one row per fiscal code.
bool GetInfoSediuSocial(int64_t CodPart, TQlvDBSQLTable *Query);
// Every active location of the partner, with its address.
bool GetInfoSediiPart(int64_t CodPart, TQlvDBSQLTable *Query);
// Appends the delegate's select to the query; code 0 leaves the query untouched.
bool GetInfoDelegat(int64_t CodPartTr, TQlvDBSQLTable *Query);
// Appends the select of the partner's default bank accounts with their banks.
bool GetInfoBancaPart(int64_t CodPart, TQlvDBSQLTable *Query);
int32_t GetTipTransport(int64_t CodAgenda);
int32_t GetTipSediuVanzare(int64_t CodAgenda);
// Sends the partner to the traceability service (insert, or update under its stored id); Mute keeps every message
// but a refused insert's. True when the service accepted it.
bool DoExportPart_In_Trace2(int64_t CodPart, bool Mute);
