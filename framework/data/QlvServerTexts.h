#pragma once
// Display texts of record codes through the server decoder (cached), the user's mail settings, and the audit of
// authorised changes.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TMemTable;
class TQlvSQLConnection;

// The display text of the row of TableName whose LookUpField equals Cod, from the fields of LookUpDisplay
// (";" between names); Separator "#" puts one field per line. Asked once per table, code and expression.
String GetTextFromServer(String TableName, String LookUpField, String LookUpDisplay, int64_t Cod,
                         const String &Separator, bool NeedUpperCase);
// Forgets the cached texts of one record.
void ResetTextFromServer(const String &TableName, int64_t Cod);
// Forgets the cached texts of every record of a table; an empty name forgets the whole cache.
void ResetDictionary(const String &TableName);
void ClearTablesDictionary();

struct TRecMail
{
    int64_t CodServer = 0;
    int64_t CodFirma = 0;
    int64_t UserID = 0;
    String gUserName;
    String gPassword;
    int64_t gPort = 0;
    String gServerMail;
    String gFromAddress;
    String gDomain;
    int32_t gAuthType = 0;
    int32_t gUseTLS = 0;
    String ct_semnatura;
    String gSemnatura;
};

// Fills the out fields for X's UserID, CodServer and CodFirma.
void GetMailData(TQlvSQLConnection *Connection, TRecMail &X);

// Changes authorised during an edit, not yet written (absent until the first one); the main window may read it.
extern TMemTable *NotifyModifTable;
// Buffers one authorised change.
void NotifyModifTable_INSERT(int64_t CodPers, const String &Tabla, const String &Camp, const String &Actiune,
                             const String &OldV, const String &NewV);
// Writes the buffered changes of one table for the record Cod into PASS_MODIF. The rows leave the buffer only
// once they are written; false (after the error message) when the write failed and the rows were kept.
bool NotifyModifTable_POST(const String &Tabla, int64_t Cod);
// A new record starts; the buffer keeps its rows.
void NotifyModifTable_CLEAR();
// Frees the buffer (program end, tests).
void NotifyModifTable_FREE();

// Puts the dataset into edit mode unless it is already editing or inserting.
void TryToEdit(TDataSet *DataSet);

// Lookup sources offered by the run-time form designer: name, lookup field, display fields.
extern const String Design_DCNames[10];
extern const String Design_DCFields[10];
extern const String Design_DCDisplays[10];
