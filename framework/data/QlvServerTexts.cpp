/*
 * Decodes record codes into display texts through a server procedure, reads a user's mail
 * settings, and buffers authorised field changes until they go to an audit table. Decoded texts
 * stay in one process-wide cache, filled by GetTextFromServer and emptied by the reset functions,
 * which must run after a record is saved or labels stay old. Changes follow a second path:
 * NotifyModifTable_INSERT collects rows in memory, and NotifyModifTable_POST writes those of one
 * table once the record's code is known. Server failures are caught here and end as an empty text,
 * a message or a false result.
 */
#include "framework/data/QlvServerTexts.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/TexteCtrl32.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Files.h"

#include <map>
#include <memory>
#include <optional>

namespace
{
using TCodeTexts = std::map<String, String>;
using TTableCodes = std::map<int64_t, TCodeTexts>;
// Table name, then record code, then display expression, lead to the text. Null until the first
// lookup and again after ClearTablesDictionary, so users of it check the pointer first.
std::unique_ptr<std::map<String, TTableCodes>> gTexts;

// Reports the end from its destructor, so the early returns and caught exceptions of the timed
// function are closed as well.
struct TProcTimer
{
    // Only the pointer is kept; the text must outlive the timer, as a literal does.
    const char *Name;
    explicit TProcTimer(const char *n) : Name(n) { qlvdata::ProcStart(Name); }
    ~TProcTimer() { qlvdata::ProcEnd(Name); }
};
} // namespace

// Looks in the cache first and calls the server only on a miss. The names are taken by value
// because they may be changed to upper case here.
String GetTextFromServer(String TableName, String LookUpField, String LookUpDisplay, int64_t Cod,
                         const String &Separator, bool NeedUpperCase)
{
    TProcTimer timer("GetTextFromServer");
    // With upper case, differing spellings by callers share one cache entry; without it the names
    // are cached and sent as given.
    if (NeedUpperCase)
    {
        TableName = AnsiUpperCase(TableName);
        LookUpField = AnsiUpperCase(LookUpField);
        LookUpDisplay = AnsiUpperCase(LookUpDisplay);
    }
    if (!gTexts)
        gTexts = std::make_unique<std::map<String, TTableCodes>>();
    // Creates the levels for table and code when absent, so after a failed call an empty map
    // remains, which still counts as a miss.
    TCodeTexts &texts = (*gTexts)[TableName][Cod];
    const auto hit = texts.find(LookUpDisplay);
    if (hit != texts.end())
        return hit->second;

    // Turns the field list into an SQL concatenation: "Nume;Prenume" becomes "Nume || Chr(13) ||
    // Prenume" for "#", and "Nume ||';'|| Prenume" for any other separator.
    const String expr = StringReplace(
        LookUpDisplay, ";", Separator == "#" ? String(" || Chr(13) || ") : String(" ||';'|| "), {rfReplaceAll});
    String text;
    try
    {
        // Nothing is stored on this exit, so a lookup made before the connection exists is
        // repeated later.
        if (!Qlv32_MainSQLConnection)
            return String();
        // inside a transaction the caller keeps open (a record in edit) a refused decode undoes only itself
        std::optional<TTransactionGuard> tx;
        if (Qlv32_MainSQLConnection->InTransaction())
            tx.emplace(*Qlv32_MainSQLConnection);
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName("PKG_DECODE.DODECODE");
        // Parameter 0 is the function's result; the inputs start at 1.
        sp.Params()[1].SetAsString(TableName);
        sp.Params()[2].SetAsString(LookUpField);
        sp.Params()[3].SetAsString(expr);
        sp.Params()[4].SetAsLargeInt(Cod);
        sp.ExecProc();
        text = sp.Params()[0].AsString();
        if (tx)
            tx->Commit();
    }
    catch (const std::exception &)
    {
        // asked again next time
        return String();
    }
    // Brings the version number to one form before it is cached: "2.50" loses its trailing zero
    // and becomes "2.5", then "2,5". An empty text ends the loop at once.
    if (Quelvar_POSTGRES && AnsiUpperCase(LookUpDisplay) == "VERSIUNE")
    {
        while (EndsStr("0", text))
            Delete(text, Length(text), 1);
        text.replace(u'.', u',');
    }
    // An empty answer is stored too, so a code without a text is not asked again until a reset.
    // The key is the field list as received, not the SQL expression built from it.
    texts[LookUpDisplay] = text;
    return text;
}

namespace
{
// A table may have been cached under the name as the caller spelt it: a saved record must lose its texts
// whatever the letter case, or labels keep showing the old values.
template <class F> void ForTable(const String &TableName, F f)
{
    if (!gTexts)
        return;
    // Does not stop at the first match, since the same table may be present under several
    // spellings.
    for (auto &[name, codes] : *gTexts)
        if (AnsiSameText(name, TableName))
            f(codes);
}
} // namespace

// Uses find rather than the index operator, so resetting a code that was never looked up adds no
// entry.
void ResetTextFromServer(const String &TableName, int64_t Cod)
{
    ForTable(TableName, [Cod](TTableCodes &codes) {
        const auto c = codes.find(Cod);
        if (c != codes.end())
            c->second.clear();
    });
}

void ResetDictionary(const String &TableName)
{
    if (TableName.isEmpty())
    {
        ClearTablesDictionary();
        return;
    }
    ForTable(TableName, [](TTableCodes &codes) { codes.clear(); });
}

// Frees the whole cache; the next GetTextFromServer builds a new one.
void ClearTablesDictionary()
{
    gTexts.reset();
}

// ---------------------------------------------------------------------------------------------------------------

namespace
{
const char *const cstSemnatura = "<hr width=\"100%\" color=\"black\" size=\"1\">"
                                 "<table border=\"0\" width=\"100%\"><tr><td>"
                                 "<font face=\"MS Sans Serif\" size=\"1\" color=\"#000080\">"
                                 "<b><a href=\"https://www.quelvar.ro\">Quelvar</a></b>"
                                 "</font></td></tr></table>";

// Falls back from one text catalogue to the other and then to a literal, so an error can be shown
// before either catalogue exists.
String ErrorText()
{
    if (Ml)
        return Ml->mlEroare->Text();
    return Ml1 ? Ml1->mlEroare->Text() : String("Eroare");
}
} // namespace

// X is both input and output: its three codes select the row, the rest is overwritten. After a
// failure the fields not yet reached keep what the caller had in them, but ct_semnatura is already
// set.
void GetMailData(TQlvSQLConnection *Connection, TRecMail &X)
{
    X.ct_semnatura = QString::fromUtf8(cstSemnatura);
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Connection ? Connection : Qlv32_MainSQLConnection);
        sp.SetProcName("QLVADMIN.PKG_USERFIRME.GET_USER_CREDENTIAL_FULL");
        sp.Params()[0].SetAsLargeInt(X.UserID);
        sp.Params()[1].SetAsLargeInt(X.CodServer);
        sp.Params()[2].SetAsLargeInt(X.CodFirma);
        sp.ExecProc();
        // The outputs are read by position, 3 to 11, and must follow the order of the procedure's
        // parameters.
        X.gUserName = sp.Params()[3].AsString();
        X.gPassword = sp.Params()[4].AsString();
        X.gFromAddress = sp.Params()[5].AsString();
        X.gSemnatura = sp.Params()[6].AsString();
        X.gPort = sp.Params()[7].AsInteger();
        X.gServerMail = sp.Params()[8].AsString();
        X.gDomain = sp.Params()[9].AsString();
        X.gAuthType = sp.Params()[10].AsInteger();
        X.gUseTLS = sp.Params()[11].AsInteger();
        // Without a stored user name the default signature replaces whatever the server returned.
        if (X.gUserName.isEmpty())
            X.gSemnatura = X.ct_semnatura;
    }
    catch (const std::exception &)
    {
        // Only the desktop application shows a message; elsewhere the failure stays silent.
        if (Quelvar_DeskTopApp)
            qlvdata::ShowMessage(ErrorText(), "Get eMail credentials", qlvdata::TMsgDlgKind::Error);
    }
}

// ---------------------------------------------------------------------------------------------------------------

TMemTable *NotifyModifTable = nullptr;

namespace
{
// Read from the marker file when the buffer is created, so a change to that file takes effect only
// after NotifyModifTable_FREE and a new first insert.
bool gShowModify = false;

// The date is an SQL expression inside the text, while the values are parameters that
// NotifyModifTable_POST binds for each row.
String InsertText()
{
    return "INSERT INTO PASS_MODIF (datamodif, persmodif, codmaster, tablename, fieldname, oldvalue, newvalue, "
           "explic) VALUES (" +
           SQL_SysDateWithTime() + ", :persmodif, :codmaster, :tablename, :fieldname, :oldvalue, :newvalue, :explic)";
}
} // namespace

void NotifyModifTable_INSERT(int64_t CodPers, const String &Tabla, const String &Camp, const String &Actiune,
                             const String &OldV, const String &NewV)
{
    if (!NotifyModifTable)
    {
        auto *t = new TMemTable(nullptr);
        // Sized as the audit table's columns, so a value is never cut before it is written.
        t->FieldDefs().Add("CodPers", ftInteger);
        t->FieldDefs().Add("Tabla", ftString, 30);
        t->FieldDefs().Add("Camp", ftString, 30);
        t->FieldDefs().Add("OldV", ftString, 4000);
        t->FieldDefs().Add("NewV", ftString, 4000);
        t->FieldDefs().Add("Explic", ftMemo, 100);
        t->CreateDataSet();
        t->Open();
        // Set only once the table is open, since other code reads this pointer directly.
        NotifyModifTable = t;
        gShowModify = platform::MarkerFileExists("ShowModify.dat", false);
    }
    TMemTable *t = NotifyModifTable;
    t->Append();
    t->FieldByName("CodPers")->SetAsLargeInt(CodPers);
    // NotifyModifTable_POST compares with an upper-case name and an exact match, so the name must
    // be stored that way.
    t->FieldByName("Tabla")->SetAsString(AnsiUpperCase(Tabla));
    t->FieldByName("Camp")->SetAsString(Camp);
    t->FieldByName("OldV")->SetAsString(OldV);
    t->FieldByName("NewV")->SetAsString(NewV);
    t->FieldByName("Explic")->SetAsString(Actiune);
    t->Post();
}

// Works in three steps: collect the bookmarks of the table's rows, insert them all in one
// transaction, then delete them from the buffer. Having nothing to write counts as success.
bool NotifyModifTable_POST(const String &Tabla, int64_t Cod)
{
    TMemTable *t = NotifyModifTable;
    if (!t || t->IsEmpty())
        return true;
    String table = AnsiUpperCase(Tabla);
    // Maps a working table to its real one: in "TMP_NPART" the marker is at position 1, so 1 + 3 =
    // 4 characters go and "NPART" remains. Anything before the marker goes too.
    const int p = Pos("TMP_", table);
    if (p > 0)
        Delete(table, 1, p + 3);

    // The rows of this table, in buffer order, by their bookmarks.
    std::vector<TBookmark> rows;
    t->First();
    while (!t->Eof())
    {
        if (t->FieldByName("Tabla")->AsString() == table)
            rows.push_back(t->GetBookmark());
        t->Next();
    }
    if (rows.empty())
        return true;

    TQlvSQLConnection *conn = Qlv32_MainSQLConnection;
    String shown;
    try
    {
        // Thrown inside the try so that a missing connection gives the same message and false
        // result as a failed insert.
        if (!conn)
            throw Exception("No main connection");
        const String computer = "[" + platform::ComputerName() + "]";
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(InsertText());
        // One transaction covers all the rows; Commit is reached only after the last insert, so a
        // failure midway does not leave part of the audit committed here.
        TTransactionGuard tx(*conn);
        {
            for (const TBookmark &b : rows)
            {
                t->GotoBookmark(b);
                q.ParamByName("persmodif").SetAsString(t->FieldByName("CodPers")->AsString());
                q.ParamByName("codmaster").SetAsLargeInt(Cod);
                q.ParamByName("tablename").SetAsString(table);
                q.ParamByName("fieldname").SetAsString(t->FieldByName("Camp")->AsString());
                q.ParamByName("oldvalue").SetAsString(t->FieldByName("OldV")->AsString());
                q.ParamByName("newvalue").SetAsString(t->FieldByName("NewV")->AsString());
                // The computer name goes in front of the explanation, in brackets.
                q.ParamByName("explic").SetAsString(computer + t->FieldByName("Explic")->AsString());
                q.ExecSQL();
                if (gShowModify)
                    shown += table + "." + t->FieldByName("Camp")->AsString() + ": " +
                             t->FieldByName("OldV")->AsString() + " -> " + t->FieldByName("NewV")->AsString() + "#";
            }
            tx.Commit();
        }
    }
    catch (const std::exception &)
    {
        const String msg = MLCtrl32 ? MLCtrl32->mlEroareLaSalvareNotifymodifPentruTabelaS->Format({table})
                                    : "Eroare la salvare NotifyModif pentru tabela \"" + table + "\"!#";
        const String capt = MLCtrl32 ? MLCtrl32->mlNotifymodifError->Text() : String("NotifyModif error!");
        qlvdata::ShowMessage(msg, capt, qlvdata::TMsgDlgKind::Error);
        return false;
    }
    // Written: now they may leave the buffer (from the last, so the earlier bookmarks stay valid).
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    {
        t->GotoBookmark(*it);
        t->Delete();
    }
    if (gShowModify)
        qlvdata::ShowMessage(InsertText() + "#" + shown, "NotifyModif POST!", qlvdata::TMsgDlgKind::Information);
    return true;
}

// Does nothing on purpose: pending rows leave only through a successful POST or through FREE.
void NotifyModifTable_CLEAR() {}

// Rows not yet written are lost. The pointer is reset so that a later insert creates a new buffer,
// and a second call is harmless.
void NotifyModifTable_FREE()
{
    delete NotifyModifTable;
    NotifyModifTable = nullptr;
}

// A null dataset is ignored.
void TryToEdit(TDataSet *DataSet)
{
    if (DataSet && DataSet->State() != dsEdit && DataSet->State() != dsInsert)
        DataSet->Edit();
}

// The three arrays are read by the same index: entry 2 is DcPers, CodPers and "Nume;Prenume". Add,
// remove or reorder entries in all three together, and keep the size equal to the header's.
const String Design_DCNames[10] = {"DcNArtObj",  "DcPart", "DcPers",    "DcContractF", "DcAgenda",
                                   "DcParcAuto", "DcGest", "DcLocalit", "DcJudete",    "DcTari"};
const String Design_DCFields[10] = {"CodObiect",   "CodPart", "CodPers",    "CodContract", "CodAgenda",
                                    "CodNParcAut", "CodGest", "CodLocalit", "CodJudet",    "CodTara"};
const String Design_DCDisplays[10] = {"Denumire", "Den_Part", "Nume;Prenume", "NrDoc;Datadoc", "Obs;Localitate",
                                      "NrInreg",  "Den_Gest", "Den_Localit",  "Den_Judet",     "Den_Tara"};
