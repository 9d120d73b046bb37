#pragma once
// Shared tools: whether other documents depend on a document or its obligations, account kinds, contract,
// reservation and generic-object checks, last prices, session setters, the locked-stock check, partner, class
// and stock checks, and the monthly records of the accounting types. Stateless free routines on the main
// connection unless one is given; database errors reach the caller unless said otherwise.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvSQLConnection;
class TDataSet;
class TMemTable;
class TDateTime;
class TQlvDBStoredProc;
class TQlvDBModule;

// ---- document and obligation state ----
// Settled, in the cheques-and-bills drawer or in MT103 payments; tells the user (Msg, or the standard text)
// unless Mute.
bool DocCuObligatiiStinse(int32_t TipDoc, int64_t CodDoc, const String &Msg, TQlvSQLConnection *aConnection,
                          bool Mute);
bool Document_In_Sertar_CECuri(int32_t TipDoc, int64_t CodDoc, TQlvSQLConnection *aConnection = nullptr);
// Only input documents (types up to 9) can be paid by MT103.
bool Document_In_PLATI_MT103(int32_t TipDoc, int64_t CodDoc, TQlvSQLConnection *aConnection = nullptr);
double Total_Preluat_In_Sertar(int64_t CodObligPIF);
// False when an obligation (column 0 code, 3 value, 25 VAT) is settled or drawn for more than its amount.
bool Valid_Neconcord_Stingeri_Oblig(TDataSet *ObligPIF, bool &stingeriTVA);
bool DocumentRegularizat(int32_t TipDoc, int64_t CodDoc, const String &Msg);
// A negative quantity typed on a receipt line whose stock rows have deliveries: the error and the line's edit
// cancelled.
void VerificaSchimbareSemn(String &aText, TDataSet *intrari1, TDataSet *NirStoc);
void VerificaSchimbareSemnDVI(String &aText, TDataSet *intrari1, TDataSet *DVI1, TDataSet *NirStoc);
// The values of an output's delivery rows (positions 5, 8, 25, 27, 32-34) refreshed from their stock rows, those of
// the receipt the output generated itself (TIPNIR aTag, CODIES aCodIes) left out.
void CheckNirStocValues(int64_t aTag, int64_t aCodIes, TDataSet *Livr1Cursor, bool FaraPMP);

// ---- account kinds and small server routines ----
bool EsteMifixLeasing(int64_t Cont);
bool EsteMifix(int64_t Cont);
bool EsteImbunatatireMF(int64_t Cont);
bool EsteProdus(int64_t Cont);
bool EsteCustodie(int64_t Cont);
bool EsteObInv(int64_t Cont);
// The advance (guarantee) account's slot in the partner's monthly record and the partner account's slot.
bool EsteContAvansFactura(TDataSet *IoPartDoc, int64_t ContServiciu, int32_t &IContAvans, int32_t &IContPart);
bool EsteContGarantieFactura(TDataSet *IoPartDoc, int64_t ContServiciu, int32_t &IContGarantie, int32_t &IContPart);
bool LinieDiscount(const String &TipLinie);
void Refacere_Rulaje_Luna(bool FacComit);
// The partner's balance in lei at the end of the working month, from its obligations and settlements; the second
// code does not change the result.
double GetSoldPartener(int64_t aCodPart, int64_t = 0);
String GetCorectIndexName(TMemTable *aDataSet, const String &IndexDorit);

// ---- contracts, reservations, generic objects, last prices ----
bool AmContractLaArticolul(int32_t TipContract, int64_t CodObiect, int64_t CodPart, TDateTime DataDoc);
bool IntervaleleSeSuprapun(int32_t Start1, int32_t End1, int32_t Start2, int32_t End2);
bool EsteRezervareLaLinaComanda(int64_t CodLinieComanda);
bool EsteObiectGeneric(int64_t CodObiect);
// -1 when there is none; DataDoc is "dd.mm.yyyy".
double GetLastPretFurn(int64_t CodObiect, int64_t CodFurn, int64_t CodDocCurent, int64_t CodMoneda,
                       const String &DataDoc);
double GetLastPretClient(int64_t CodObiect, int64_t CodClient, int64_t CodDocCurent, int64_t CodMoneda,
                         const String &DataDoc);

// ---- fiscal code of a partner location, bank account monthly record ----
int32_t GetCodFiscalSediu(TDataSet *Locatii, TDataSet *CoduriFiscale, int32_t CodLocatie);
// Never raises: false on any error.
bool GetRecordIoBankLuna(int32_t CodIoBank, int32_t An, int32_t Luna, TQlvDBStoredProc &DataSetLuna);

// ---- server-session setters, locked stock ----
void SetFiltrareStocVal(int32_t Switch);
void SetValoriFiltruStocVal(int64_t CodGest, int64_t CodIoArt, double TVA, const String &DataLimita);
void SetClasaPartOnServer(int64_t Clasa);
void SetClasaOpOnServer(int64_t Clasa);
void SetInterfaceFilter(const String &Filtru);
void SetMachetaCurentaOnServer(int32_t Macheta);
void SetCodArtCurent(int64_t CodArt);
// Some position is locked by another user (own locks never count).
bool StocuriBlocate(TDataSet *NirStoc);

// ---- partner, class, document and stock checks ----
bool ValAtribInterzisa(int32_t CodArt, int32_t CodValAtr);
bool ClasaAreAnalitice(const String &Tabela, const String &ColCod, int32_t Cod);
bool DocumentBlocat(const String &Document, const String &ColCod, int32_t Cod);
// True, after telling why, when the partner is blocked.
bool PartenerBlocat(int32_t CodPart);
String GetDenClasaObiect(int32_t CodObiect);
String PrefixDreptAprobare(int32_t TipDoc);
bool GestApartineSubunitateDoc(int32_t aGest);
void CheckExistaReceptiiVechi(TDateTime DataRef, int32_t ZileAchiz, TDataSet *DataSet, int32_t CodObiect);
bool AccesAlteLuni();
// AccesAlteLuni against a given calendar day (the routine uses today).
bool AccesAlteLuniLa(TDateTime Azi);
int32_t GetAgentFromUserID();
void UpdateCodAlt(int64_t CodObiect, const String &CodExtAlt);
void SetDreptSalPeServer(bool Drept, TQlvSQLConnection *aConn = nullptr);
// Kept for the document layer, which calls it before freeing a module: nothing to close.
void CheckAndCloseViews(TQlvDBModule *aDataModule);

// ---- monthly records of the accounting types (code 0 or below: no configuration, always in force) ----
// Record look-ups that swallow database errors and answer false.
bool GetRecordIoBank(int64_t CodIoBank, int32_t An, int32_t Luna);
bool GetRecordIoPart(int64_t CodIoPart, int32_t An, int32_t Luna);
bool GetRecordIoPers(int64_t CodIoPers, int32_t An, int32_t Luna);
// Whether the article configuration may be used on the template; CodIoart becomes its linked equivalent.
bool CheckMachetaIsValida(int32_t &CodIoart, int32_t TipDoc);
