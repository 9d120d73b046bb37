#pragma once
// Small server services (sequences, code provider, configuration files on the server, the printouts' document
// id), pick lists and field values, typed-text checks, and per-field indexes of local datasets.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>

class TCanvas;
class TDataSet;
class TField;
struct TRect;
class TMemTable;
class TQlvSQLConnection;

// ---- sequences and server services

// The next value of a server sequence; 0 when the server could not give one (never a valid code).
int64_t GET_SEQ_NextVal(TQlvSQLConnection *FConnection, const String &Nume_Secventa, const String &Skema);

// Hands out the free codes read into a dataset first, then the values of a sequence.
class TCodeProvider : public TObject
{
public:
    TCodeProvider(TDataSet *aTable, TQlvSQLConnection *aConnection, const String &aSecventa, const String &aSkema);
    ~TCodeProvider() override;

    // The next code; raises EDatabaseError when the sequence gave none, so 0 is never handed out.
    int64_t NextVal();
    void CreateCodesList();

    TDataSet *Table = nullptr;
    String Secventa;
    String Skema;
    TQlvSQLConnection *FConnection = nullptr;
    TStringList *Coduri = nullptr;
};

// Stores a local file in QLVADMIN.QuelvarCFG and makes it the logged-on user's current file of that kind
// (aTip 0: settings folder + name, 1: program folder + name, 2: full path). False when nothing was stored.
bool SetCfgFilesToServer(const String &aFileName, int aTip, int Modul, TQlvSQLConnection *aConnection = nullptr);
// The per-user settings folder, with a trailing separator (the program folder while unset).
// Installed by framework/controls/QlvForms.
extern std::function<String()> QlvSettingsFolder;

// Tells the server which document the next printout or list reads, and puts the earlier one back.
void SetRecIdDocListare(int64_t pRecID, TQlvSQLConnection *aConnection = nullptr);
void RestoreOldRecIdDocListare(TQlvSQLConnection *aConnection = nullptr);

// The integer field Fld of the row of Tbl whose Fld1 equals Cod1 (0 when none); identifiers chosen by the caller.
int32_t GetCodByCod1(int64_t Cod1, const String &Tbl, const String &Fld, const String &Fld1);

// Converts an old table file with the outside converter "BDETOCDS.exe" of the program folder and loads the result.
bool BDEToCDS(TMemTable *&T, String Dir, String Name, const String &Where);

// ---- pick lists ("value==text", "text", "!=text")

String ExtractPickListValue(const String &Value);
String ExtractPickListText(const String &Value);
int FindPickListValue(const String &Value, TStrings *PickList);
int FindPickListText(const String &Value, TStrings *PickList);
void SpargeLinie(const String &Linie, const String &Separator, TStrings *Data);
// The display text of a field's value and the pick-list position it matched.
int DecodeField(TField *Field, String &Value, TStrings *PickList);
// Stores into the field the value that a displayed text stands for.
void EncodeField(TField *Field, const String &Text, const Variant &Value, TStrings *PickList);

// ---- typed text and dataset states

void ValidateEditingField(TField *Field, String &aText);
void ValidateDateField(TField *Field, String &aText);
void ValidateNumericField(TField *Field, String &aText);
void TryToPost(TDataSet *DataSet);

// ---- per-field local indexes

bool _HasIndex(TDataSet *DataSet, const String &FieldName, bool Create, bool Desc);
void SwitchToFieldIndex(TDataSet *LocalTable, const String &FieldName, bool Desc);
void SearchField(TDataSet *LocalTable, const String &Search);

// Search tables switch and search by themselves; their unit installs these (true: handled).
struct TSearchTableIndexHooks
{
    // Installed by framework/grids/QlvSearchFormExt.
    std::function<bool(TDataSet *, const String &FieldName, bool Desc)> SwitchToFieldIndex;
    // Installed by framework/grids/QlvSearchFormExt.
    std::function<bool(TDataSet *, const String &Search)> SearchField;
};
TSearchTableIndexHooks &SearchTableIndexHooks();

// ---- cell text drawing through one shared off-screen bitmap (QlvDBCellText.cpp, in the visual library)

// Each grid takes one use of the shared bitmap while it exists.
void UsesBitmap();
void ReleaseBitmap();
// Draws Text into the cell ARect of ACanvas at (DX, DY) inside it; Alignment as the platform's TAlignment
// (0 left, 1 right, 2 centre); masked draws one "*" per character.
void WriteText(TCanvas *ACanvas, const TRect &ARect, int DX, int DY, const String &Text, int Alignment, bool masked);
