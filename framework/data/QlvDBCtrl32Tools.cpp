/*
 * Fetches sequence codes, stores settings files on the server, translates field values through
 * pick lists, checks typed text and sorts local datasets by field. GET_SEQ_NextVal feeds both
 * TCodeProvider and SetCfgFilesToServer, which treat its 0 as a failure. DecodeField and
 * EncodeField work in opposite directions over the same list entries, using the find and extract
 * functions. For a search, SwitchToFieldIndex sets the order first and SearchField then looks
 * along it; installed hooks get the first chance at both.
 */
#include "framework/data/QlvDBCtrl32Tools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/os/RunProgram.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <cmath>

// ---------------------------------------------------------------------------------------------------------------
// Sequences and server services

int64_t GET_SEQ_NextVal(TQlvSQLConnection *FConnection, const String &Nume_Secventa, const String &Skema)
{
    // A missing connection and a caught exception both come back as 0, so callers must test the
    // result instead of waiting for an exception.
    try
    {
        TQlvSQLConnection *conn = FConnection ? FConnection : Qlv32_MainSQLConnection;
        if (!conn)
            return 0;
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(conn);
        sp.SetProcName(Quelvar_POSTGRES ? "QLVADMIN.PKG_LIST_UTILS_GET_SEQ_NEXTVAL"
                                        : "QLVADMIN.PKG_LIST_UTILS.GET_SEQ_NEXTVAL");
        // Parameter 0 receives the function's result, so the arguments start at 1, with the schema
        // before the sequence name.
        sp.Params()[1].SetAsString(Skema);
        sp.Params()[2].SetAsString(Nume_Secventa);
        sp.ExecProc();
        return sp.Params()[0].AsBCD().Rounded(0).ToInt64();
    }
    catch (const std::exception &e)
    {
        qlvdata::TraceMsg("GET_SEQ_NextVal " + Skema + "." + Nume_Secventa + ": " + String::fromUtf8(e.what()), "");
        return 0;
    }
}

// Only Coduri is owned. The table and the connection are borrowed: the connection must live as
// long as codes are asked for, and the table is emptied during construction.
TCodeProvider::TCodeProvider(TDataSet *aTable, TQlvSQLConnection *aConnection, const String &aSecventa,
                             const String &aSkema)
    : Table(aTable), Secventa(aSecventa), Skema(aSkema), FConnection(aConnection), Coduri(new TStringList())
{
    CreateCodesList();
}

TCodeProvider::~TCodeProvider()
{
    delete Coduri;
}

// Moves the codes from the table to Coduri: one pass copies the first field of each row, a second
// deletes the rows. A repeated call therefore adds only rows that arrived since. A closed table is
// left alone.
void TCodeProvider::CreateCodesList()
{
    if (!Table || !Table->Active())
        return;
    Table->First();
    while (!Table->Eof())
    {
        Coduri->Add(Table->Fields(0)->AsString());
        Table->Next();
    }
    Table->Last();
    while (!Table->IsEmpty())
    {
        Table->Last();
        Table->Delete();
    }
}

// Read codes go out in table order and leave the list at once, so none is given twice. With 7 and
// 9 in the list, three calls return 7, 9 and then a sequence value.
int64_t TCodeProvider::NextVal()
{
    if (Coduri->Count() > 0)
    {
        const String c = Coduri->Strings(0);
        Coduri->Delete(0);
        return StrToInt64(c);
    }
    const int64_t v = GET_SEQ_NextVal(FConnection, Secventa, Skema);
    if (v == 0)
        throw EDatabaseError("The sequence " + Skema + "." + Secventa + " gave no value");
    return v;
}

std::function<String()> QlvSettingsFolder;

namespace
{
TQlvSQLConnection *OrMain(TQlvSQLConnection *c)
{
    return c ? c : Qlv32_MainSQLConnection;
}
} // namespace

bool SetCfgFilesToServer(const String &aFileName, int aTip, int Modul, TQlvSQLConnection *aConnection)
{
    String local, fname;
    switch (aTip)
    {
    case 0:
        local = (QlvSettingsFolder ? QlvSettingsFolder() : ProgramFolder()) + aFileName;
        fname = aFileName;
        break;
    case 1:
        local = ProgramFolder() + aFileName;
        fname = aFileName;
        break;
    case 2:
        // The full path finds the local file, but only its last part is stored as FName, so the
        // server row does not depend on the folder.
        local = aFileName;
        fname = ExtractFileName(aFileName);
        break;
    default:
        return false;
    }
    TQlvSQLConnection *conn = aConnection ? aConnection : Qlv32_AuxSQLConnection;
    // The flag is tested even when the caller brings its own connection. A call made while another
    // is storing returns false without touching the server.
    if (!conn || !FileExists(local) || Qlv32_AuxSQLConnection_In_USE)
        return false;
    // No return may be added between here and the reset below, or the flag would stay set and
    // later calls would all answer false. Exceptions are caught inside for the same reason.
    Qlv32_AuxSQLConnection_In_USE = true;
    bool stored = false;
    try
    {
        const int64_t CodCfg = GET_SEQ_NextVal(conn, "SEQ_QuelvarCFG_CODCFG", "QLVADMIN");
        // without a code from the sequence there is nothing the user could be linked to
        if (CodCfg != 0)
        {
            // The code and the file content are fetched before the transaction opens, so it spans
            // only the statements that belong together.
            const QByteArray bytes = ReadFileBytes(local);
            TTransactionGuard tx(*conn);
            {
                TQlvDBSQLTable q(nullptr);
                q.SetConnection(conn);
                // Clears a row that already carries this code, so the insert cannot meet an older
                // one.
                q.SetSQLText("DELETE FROM QLVADMIN.QuelvarCFG WHERE CodCfg = :cod");
                q.ParamByName("cod").SetAsLargeInt(CodCfg);
                q.ExecSQL();
                q.SetSQLText("INSERT INTO QLVADMIN.QuelvarCFG (CodCfg, Modul, Tip, FName, DOC) "
                             "VALUES (:cod, :modul, :tip, :fname, :doc)");
                q.ParamByName("cod").SetAsLargeInt(CodCfg);
                q.ParamByName("modul").SetAsInteger(Modul);
                q.ParamByName("tip").SetAsInteger(aTip);
                q.ParamByName("fname").SetAsString(fname);
                q.ParamByName("doc").SetAsBytes(bytes);
                q.ExecSQL();
                TQlvDBStoredProc sp(nullptr);
                sp.SetSqlConnection(conn);
                sp.SetProcName("QLVADMIN.PKG_USERFIRME.SET_CFG_USER");
                // This procedure has no result parameter, so index 0 is already its first
                // argument.
                sp.Params()[0].SetAsLargeInt(g_UserID(conn));
                sp.Params()[1].SetAsLargeInt(CodCfg);
                sp.ExecProc();
                tx.Commit();
                // Set only after Commit, so an exception in any earlier step leaves the answer
                // false.
                stored = true;
            }
        }
    }
    catch (const std::exception &e)
    {
        qlvdata::TraceMsg("SetCfgFilesToServer " + fname + ": " + String::fromUtf8(e.what()), "");
    }
    Qlv32_AuxSQLConnection_In_USE = false;
    return stored;
}

// Nothing is caught here or in the restoring call: a server error reaches the caller.
void SetRecIdDocListare(int64_t pRecID, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(OrMain(aConnection));
    sp.SetProcName("PKG_GLOBALS.SET_RECID_DOC_LISTARE");
    sp.Params()[0].SetAsLargeInt(pRecID);
    sp.ExecProc();
}

void RestoreOldRecIdDocListare(TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(OrMain(aConnection));
    sp.SetProcName("PKG_GLOBALS.Restore_OLDRECID_DOC_LISTARE");
    sp.ExecProc();
}

// Reads only the first row, and the query sets no order, so Fld1 should identify one row. A stored
// 0 looks the same as no row.
int32_t GetCodByCod1(int64_t Cod1, const String &Tbl, const String &Fld, const String &Fld1)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT " + Fld + " from <owner>." + Tbl + " where " + Fld1 + " = " + IntToStr(Cod1));
    q.Open();
    if (q.IsEmpty())
        return 0;
    return q.Fields(0)->AsInteger();
}

// A table created here stays in T for the caller to delete, even if loading then fails and the
// answer is false.
bool BDEToCDS(TMemTable *&T, String Dir, String Name, const String &Where)
{
    if (Dir.isEmpty())
    {
        Dir = ExtractFilePath(Name);
        Name = ExtractFileName(Name);
    }
    try
    {
        // arguments go to the converter as they are, never through a shell
        const String program = ProgramFolder() + "BDETOCDS.exe";
        // Only a negative result stops the work; a positive one still goes on to the load.
        if (!FileExists(program) || platform::RunProgramAndWait(program, QStringList{Dir, Name, Where}) < 0)
            return false;
        if (!T)
            T = new TMemTable(nullptr);
        // The search runs on an upper-cased copy, so the case of the extension does not matter.
        // "art.db" becomes "art", and "art.cds" is loaded from the same folder.
        const int p = Pos(".DB", UpperCase(Name));
        if (p > 0)
            Name = Copy(Name, 1, p - 1);
        T->LoadFromFile(IncludeTrailingPathDelimiter(Dir) + Name + ".cds");
        T->First();
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Pick lists

String ExtractPickListValue(const String &Value)
{
    // "D==Da" gives "D". An entry without "==" is its own value and comes back unchanged, without
    // trimming.
    const int p = Pos("==", Value);
    return p > 0 ? Trim(Copy(Value, 1, p - 1)) : Value;
}

String ExtractPickListText(const String &Value)
{
    const int p = Pos("==", Value);
    return p > 0 ? Trim(Copy(Value, p + 2, Length(Value))) : Value;
}

// The separator is part of the comparison, so "1" does not match "10==Zece". Plain entries without
// "==" are not found here; DecodeField reaches them by position.
int FindPickListValue(const String &Value, TStrings *PickList)
{
    if (!PickList)
        return -1;
    for (int i = 0; i < PickList->Count(); ++i)
        if (StartsStr(Value + "==", Trim(PickList->Strings(i))))
            return i;
    return -1;
}

// Appends to Data without clearing it. An empty part before or between separators is kept, one at
// the end is dropped: "==a" gives "" and "a", while "a==" gives only "a".
void SpargeLinie(const String &Linie, const String &Separator, TStrings *Data)
{
    if (!Data)
        return;
    if (Separator.isEmpty())
    {
        if (!Linie.isEmpty())
            Data->Add(Linie);
        return;
    }
    String rest = Linie;
    int p;
    while ((p = Pos(Separator, rest)) > 0)
    {
        Data->Add(Copy(rest, 1, p - 1));
        Delete(rest, 1, p - 1 + Length(Separator));
    }
    if (!rest.isEmpty())
        Data->Add(rest);
}

int FindPickListText(const String &Value, TStrings *PickList)
{
    if (!PickList)
        return -1;
    const String v = Trim(Value);
    for (int i = 0; i < PickList->Count(); ++i)
    {
        TStringList parts;
        SpargeLinie(Trim(PickList->Strings(i)), "==", &parts);
        if (parts.Count() == 0)
            continue;
        // Exactly two parts mean "value==text", and the text is compared. Any other count compares
        // the first part, which for a plain entry is the whole entry.
        const String text = parts.Count() == 2 ? parts.Strings(1) : parts.Strings(0);
        if (text == v)
            return i;
    }
    return -1;
}

namespace
{
// Packed decimals count as whole numbers for pick lists; float fields do not, so DecodeField and
// EncodeField do not translate them.
bool IsIntegerLike(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftBCD || t == ftFMTBcd || t == ftByte;
}
bool IsTextField(TFieldType t)
{
    return t == ftString || t == ftWideString;
}
bool IsDateField(TFieldType t)
{
    return t == ftDate || t == ftDateTime || t == ftTimeStamp;
}
} // namespace

// Returns a zero-based position and puts the display text in Value. The position can lie outside
// the list, so check it before using it as an index. A result of 0 also stands for a missing
// field, a null and an unsupported type.
int DecodeField(TField *Field, String &Value, TStrings *PickList)
{
    Value.clear();
    if (!Field)
    {
        Value = "?!";
        return 0;
    }
    if (Field->IsNull())
    {
        Value = " ";
        return 0;
    }
    const TFieldType t = Field->DataType();
    if (IsTextField(t) || IsIntegerLike(t))
    {
        const String text = Field->AsString();
        // A value the list holds needs no number: "D==Da" decodes "D". Only a value it lacks is read as a position.
        if (PickList)
        {
            // Blanks in a text field are part of its value, so only the text of a number is
            // trimmed before the lookup.
            const int found = FindPickListValue(IsTextField(t) ? text : Trim(text), PickList);
            if (found >= 0)
            {
                Value = ExtractPickListText(Trim(PickList->Strings(found)));
                return found;
            }
        }
        // Codes count from 1 and positions from 0. With the list "Alb", "Negru", code 2 gives
        // position 1 and the text "Negru". Without a list the position is the whole answer and
        // Value stays empty.
        int result = static_cast<int>((IsTextField(t) ? StrToInt64(Trim(text)) : Field->AsLargeInt()) - 1);
        if (!PickList)
            return result;
        if (result >= 0 && result < PickList->Count())
            Value = Trim(PickList->Strings(result));
        else if (IsIntegerLike(t))
        {
            // A number outside the list takes the text of the last "!=" entry. With "Alb",
            // "Negru", "!=Altul", code 9 shows "Altul" but still returns 8.
            for (int i = PickList->Count() - 1; i >= 0; --i)
            {
                const String e = Trim(PickList->Strings(i));
                if (StartsStr("!=", e))
                {
                    Value = Copy(e, 3, Length(e));
                    break;
                }
            }
        }
        return result;
    }
    if (t == ftBoolean)
    {
        if (!PickList)
            return 0;
        // False takes entry 0 and true entry 1, shown as written without splitting at "==". If the
        // list is too short, Value stays empty.
        const int result = Field->AsBoolean() ? 1 : 0;
        if (PickList->Count() > result)
            Value = PickList->Strings(result);
        return result;
    }
    return 0;
}

// Text found in the pick list decides what is stored; otherwise the passed Value is used. Boolean
// fields ignore the list and take Value directly.
void EncodeField(TField *Field, const String &Text, const Variant &Value, TStrings *PickList)
{
    if (!Field)
        return;
    const TFieldType t = Field->DataType();
    if (IsIntegerLike(t))
    {
        int found = -1;
        int64_t code = 0;
        try
        {
            found = FindPickListText(Text, PickList);
            if (found >= 0)
            {
                const String e = PickList->Strings(found);
                // "10==Zece" stores 10. A plain entry stores its position plus one, the reverse of
                // DecodeField's minus one, so the second entry stores 2.
                code = Pos("==", e) > 0 ? StrToInt64Def(ExtractPickListValue(Trim(e)), 0) : found + 1;
            }
        }
        catch (const std::exception &)
        {
            // Dropping the match makes the code below take Value, just as for a text the list
            // lacks.
            found = -1;
        }
        if (found < 0)
            code = Value.AsInt64();
        Field->SetAsLargeInt(code);
    }
    else if (t == ftString)
    {
        String text = Value.AsString();
        const int found = FindPickListText(Text, PickList);
        if (found >= 0)
            text = ExtractPickListValue(Trim(PickList->Strings(found)));
        Field->SetAsString(text);
    }
    else if (t == ftBoolean)
        Field->SetAsBoolean(Value.AsBoolean());
}

// ---------------------------------------------------------------------------------------------------------------
// Typed text

void ValidateEditingField(TField *Field, String &aText)
{
    // Both checks change aText in place, and the numeric one may raise; text for other field types
    // passes unchanged.
    if (!Field)
        return;
    const TFieldType t = Field->DataType();
    if (IsDateField(t))
        ValidateDateField(Field, aText);
    else if (t == ftSmallint || t == ftInteger || t == ftFloat || t == ftBCD || t == ftFMTBcd || t == ftByte)
        ValidateNumericField(Field, aText);
}

void ValidateDateField(TField *Field, String &aText)
{
    String sep;
    String mask = Field ? Field->EditMask() : String();
    // "!" only says how blanks are kept; the separator is the third character of the picture itself
    if (StartsStr("!", mask))
        Delete(mask, 1, 1);
    if (Length(mask) >= 3)
        sep = String(CharAt(mask, 3));
    // This is what an untouched date mask leaves behind: with "/" it is "  /  /    ". Only that
    // exact text becomes empty; a partly typed date stays as it is.
    const String blank = "  " + sep + "  " + sep + "    ";
    if (aText == blank)
        aText.clear();
}

void ValidateNumericField(TField *Field, String &aText)
{
    if (aText.isEmpty() || !Field)
        return;
    const QChar th = FormatSettings().ThousandSeparator;
    // With "," for thousands and "." for decimals, "1,234.5" becomes "1234.5". If both separators
    // are the same character nothing is removed, since that would also delete the decimal point.
    if (!th.isNull() && th != FormatSettings().DecimalSeparator)
        aText.remove(th);
    if (Field->DataType() != ftFMTBcd)
        return;
    const int P = Field->Precision(), S = Field->Scale();
    // Without a known precision there is nothing to check against. With the scale equal to the
    // precision, P - S would be 0 and even "0" would be refused.
    if (P <= 0 || S >= P)
        return;
    const double v = StrToFloat(aText);
    const String intPart = IntToStr(static_cast<int64_t>(std::trunc(v)));
    // The sign counts as a character. -0.5 truncates to 0 and would lose its minus, so it is put
    // back.
    const String signedInt = (v < 0 && std::trunc(v) == 0) ? "-" + intPart : intPart;
    // With precision 6 and scale 2, "1234" passes, while "12345" has five characters before the
    // decimals against four allowed. The text is cleared before the exception leaves.
    if (Length(aText) > P || Length(signedInt) > P - S)
    {
        aText.clear();
        throw Exception("Valoarea depaseste precizia coloanei");
    }
}

void TryToPost(TDataSet *DataSet)
{
    // Other states have no pending change to post, so callers need not check the state first.
    if (DataSet && (DataSet->State() == dsEdit || DataSet->State() == dsInsert || DataSet->State() == dsSetKey))
        DataSet->Post();
}

// ---------------------------------------------------------------------------------------------------------------
// Per-field local indexes

TSearchTableIndexHooks &SearchTableIndexHooks()
{
    // Created on the first call, so another unit can install its hooks during static
    // initialisation whatever the order of units.
    static TSearchTableIndexHooks h;
    return h;
}

bool _HasIndex(TDataSet *DataSet, const String &FieldName, bool Create, bool Desc)
{
    if (!DataSet)
        return false;
    // Each direction has its own index: for field NAME these are "NAME__IdxA" and "NAME__IdxD".
    // SwitchToFieldIndex builds the same names, so the suffixes must change in both places.
    const String name = FieldName + (Desc ? "__IdxD" : "__IdxA");
    if (DataSet->IndexDefs().IndexOf(name) >= 0)
        return true;
    if (!Create)
        return false;
    try
    {
        TIndexDef &d = DataSet->IndexDefs().Add(name, FieldName);
        if (Desc)
            d.DescFields = FieldName;
        DataSet->SetIndexesActive(true);
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

void SwitchToFieldIndex(TDataSet *LocalTable, const String &FieldName, bool Desc)
{
    if (!LocalTable)
        return;
    if (SearchTableIndexHooks().SwitchToFieldIndex &&
        SearchTableIndexHooks().SwitchToFieldIndex(LocalTable, FieldName, Desc))
        return;
    if (!LocalTable->FindField(FieldName) || !_HasIndex(LocalTable, FieldName, true, Desc))
        return;
    // Must be read before SetIndexName, after which an index name is always present. The cursor
    // goes to the first row only when the table had no order before.
    const bool hadIndex = !LocalTable->IndexName().isEmpty() || !LocalTable->IndexFieldNames().isEmpty();
    LocalTable->SetIndexName(FieldName + (Desc ? "__IdxD" : "__IdxA"));
    if (LocalTable->Active() && !hadIndex)
        LocalTable->First();
}

void SearchField(TDataSet *LocalTable, const String &Search)
{
    if (!LocalTable)
        return;
    try
    {
        if (SearchTableIndexHooks().SearchField && SearchTableIndexHooks().SearchField(LocalTable, Search))
            return;
        // FindNearest searches the keys of the current index, so SwitchToFieldIndex should have
        // run first. A failure is only traced, and the caller gets no sign of it.
        LocalTable->FindNearest({Variant(Search)});
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("SearchField ");
    }
}

