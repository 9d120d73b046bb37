#pragma once
// Shared tools of the suite: generic lookups by code or name, fallbacks for a missing connection or constants
// object, text and number tests, splitting, block search, months, and the month flags of monthly records.
// Stateless free routines: each makes its own query on the connection given (null: the main connection)
// and lets database errors propagate.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvSQLConnection;
class TStrings;
class TList;
class TDataSet;
class TKConst;

// ---- lookups ----
int32_t GetCod(const String &Denumire, const String &CampCod, const String &CampDen, const String &Tabela,
               TQlvSQLConnection *aConnection = nullptr);
String GetDenumire(int64_t Cod, const String &CampCod, const String &CampDen, const String &Tabela,
                   TQlvSQLConnection *aConnection = nullptr);
int64_t GetValInt(int64_t Cod, const String &CampCod, const String &CampVal, const String &Tabela,
                  TQlvSQLConnection *aConnection = nullptr);
double GetValFloat(int64_t Cod, const String &CampCod, const String &CampVal, const String &Tabela,
                   TQlvSQLConnection *aConnection = nullptr);
bool ExistaInregistrari(int64_t Cod, const String &Camp, const String &Tabela);
String GetSimbolTara(int64_t CodLocalit);
String GetSimbolJudet(int64_t CodLocalit);
String ZecimaleUM(int64_t UMSec);
String GetLastSequenceValue(const String &SequenceName);
String GetZiSaptamana(double Data);

// ---- fallbacks and dialect fragments ----
TQlvSQLConnection *NVLConnection(TQlvSQLConnection *aConnection);
TKConst *NVLKConst(TKConst *aKConst);
String NvlStr(const String &aStr, const String &Default);
String FromDual();

// ---- text and number tests (never raise) ----
bool IsNumeric(const String &Sir);
bool IsAlpha(const String &Sir);
bool IsInt64(const String &Sir);
bool IsFloat(const String &Sir);
String ExtractNumeric(const String &Sir);
String ZString64(int64_t Nr, int Len, QChar car);
void SpargeLinie(const String &Linie, QChar Separator, TStrings *Data);

// ---- blocks, months, datasets, files ----
bool CompBlocks(const void *Buf1, const void *Buf2, int BufSize);
int FindBlock(const TList *aColl, const void *P, int Len);
void GetPriorAnLuna(int32_t AnIn, int32_t LunaIn, int32_t &AnOut, int32_t &LunaOut);
void GetNextAnLuna(int32_t AnIn, int32_t LunaIn, int32_t &AnOut, int32_t &LunaOut);
void DelFilesFromDir(const String &Directory, const String &FileMask, bool DelSubDirs);
void RedenumesteFisierImportat(const String &NumeFisier);
int GetWindowsPlatform();

// ---- month flags of the monthly-record caches ----
// Clears the flag (and its "_CONTA" twin when it has one) in LUNA_RECORDS_FLAGS, committed at once.
void Reset_Luna_Flags(const String &aFlagName, TQlvSQLConnection *aConnection = nullptr);
// The twin of a flag ("NART_FLG" -> "NART_FLG_CONTA"), empty when it has none.
String TwinLunaFlag(const String &aFlagName);
// The flag names the suite resets: letters, digits and "_" only.
bool IsValidFlagName(const String &aFlagName);

// ---- partner figures and small lookups of the monthly records ----
double GetProcCursTransf(int32_t CodPart, TQlvSQLConnection *aConnection = nullptr);
bool PretLaDataLivrarii(int32_t CodPart);
int32_t GetSplitTVAPArt(int32_t CodPart);
int32_t GetModPlataPartener(int32_t CodPart, double DataRef, TQlvSQLConnection *aConnection = nullptr);
// 0 or 1 -> 1, 2 -> 2, 4 -> 3, 8 -> 4, 16 -> 5, anything else (two bits too) -> 0.
int32_t ModPlataImplicit(int32_t FModPlata);
double GetCursRegProvizion(int32_t aCodobligPIF, int32_t aAn, int32_t aLuna);
void Get_Puncte_Si_ValPuncte(double aData, double Valoare, double &Puncte, double &ValPuncte);
bool CheckOfertaFurn(double DataDoc, int32_t CodObiect);

// VAT on collection in the session's working month for its subunit (subunit 1 read as 2).
bool IsTVAIncasare();
// A client's / supplier's transaction volume: the opening volume of the firm's initial month, the settled
// values, the open remainders (meaning 410 / 310) and, for clients, the cash-register emulation sales.
double GetVolumTranzC(int32_t CodPart);
double GetVolumTranzF(int32_t CodPart);
// Empties an open dataset record by record.
void GolesteDataset(TDataSet *DataSet);
// SQL text of the month's open balances in a currency (of one partner when Part is not 0) with their
// regularisation rates: CODGENERAL, DIF_CURS, CURS_IFRS.
String V_DifCurs_REG(int64_t Part, int64_t Moneda, int32_t An, int32_t Luna);

// ---- article records of the constants holder's caches (the suite's connection; null: the main one) ----
class TQlvSQLConnection;
class TMemTable;
// Fill Table with the server's record of the article / object (and month); true when it holds a row whose first
// column is not negative. Code 0 gives the structure only.
bool X_GetRecordNArt(int64_t Cod, TMemTable &Table, TQlvSQLConnection *Conn = nullptr);
bool X_GetRecordNArt1(int64_t Cod, int32_t An, int32_t Luna, TMemTable &Table);
bool X_GetRecordNArtObj(int64_t Cod, TMemTable &Table, TQlvSQLConnection *Conn = nullptr);
bool X_GetRecordNArtObj1(int64_t Cod, int32_t An, int32_t Luna, TMemTable &Table, TQlvSQLConnection *Conn = nullptr);
bool X_GetInfoObiectLuna(int64_t Cod, TMemTable &Table, TQlvSQLConnection *Conn = nullptr);
// Empties a working table through the server ("PKG_GLOBALS.CLEARTABLE").
void CurataTablaConn(const String &NumeTabla, TQlvSQLConnection *Conn = nullptr);
// The list separator of the server session's list values ("PKG_GLOBALS.SETSEPARATOR", main connection).
void SetSeparator(const String &Car);

// ---- pick lists of the administration schema (a new list dialog without owner; the caller frees it) ----
class TQlvListDlg;
TQlvListDlg *GetDLGGroups();
TQlvListDlg *GetDLGUsersByCodFirma(int64_t CodFirma);
