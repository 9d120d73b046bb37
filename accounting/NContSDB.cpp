// The secondary chart of accounts' data module.
#include "accounting/NContSDB.h"

#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <set>

TDBNContS *DBNContS = nullptr;

namespace
{
TQlvSQLConnection *Conn(TQlvDBModule *m)
{
    // A module connection of another class turns into null in the cast, and NVLConnection is then
    // given that null.
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// Gives both views the same query, package, permission and master table. What sets them apart,
// such as edit modes and Detailed, is set by the constructor afterwards. DBMNContS must already
// exist, since the view is attached to it here.
TQlvDBDataViewInfo *Vedere(TDBNContS *m, const char *Name, const String &Caption)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_PLANCONTSEC";
    v->PermissionName = "NCONT2";
    v->ViewMode = vmQuery;
    v->SQL()->SetText("Select * from <owner>.v_nconts");
    v->InfoDecodeTable = "NCONTS";
    v->DecodeFromServerObj = true;
    v->SetTable(m->DBMNContS);
    return v;
}
} // namespace

TDBNContS::TDBNContS(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBNContS");
    DBMNContS = new TQlvDBMasterTable(this);
    DBMNContS->SetName("DBMNContS");
    DBMNContS->SetTableName("TMP_NCONTS");
    DBMNContS->UpdateOptions().KeyFields = "CODCONTS";
    DBMNContS->SetClearTempsName("EMPTY_TEMPTABLES");
    DBMNContS->SetCachedUpdates(true);
    DBMNContS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Both detail tables hang on DBMNContS, so this helper can run only after the master is
    // created. They cache their updates as the master does.
    auto detaliu = [this](const char *Name, const char *Table, const char *Key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(Name);
        t->SetTableName(Table);
        t->UpdateOptions().KeyFields = Key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(DBMNContS);
        return t;
    };
    DBDNContS1 = detaliu("DBDNContS1", "TMP_NCONTS1", "CODCONTS1");
    NCONTSEXT = detaliu("NCONTSEXT", "TMP_NCONTSEXT", "CODNCONTSEXT");
    DBVNContS = Vedere(this, "DBVNContS", "Plan de conturi secundar");
    DBVNContS->Detailed = true;
    DBVNContS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBVNConts1 = Vedere(this, "DBVNConts1", "Alege contul !");
    DBVNConts1->GetViewClosed = true;
    // Unlike the browse view, the pick view has no eoDelete.
    DBVNConts1->SetEditMode({eoAdd, eoView, eoEdit});

    DBMNContS->BeforePost = [this](TDataSet *d) { DBMNContSBeforePost(d); };
    DBMNContS->OnNewRecord = [this](TDataSet *d) { DBMNContSNewRecord(d); };
    // A new extension row takes the key of the master's current row, which links the two.
    NCONTSEXT->OnNewRecord = [this](TDataSet *d)
    { d->FieldByName("CODCONTS")->SetValue(DBMNContS->FieldByName("CODCONTS")->Value()); };
    // No index is selected while the table opens; IndexAnLuna is called only once the data is
    // there.
    DBDNContS1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    DBDNContS1->AfterOpen = [this](TDataSet *d)
    {
        IndexAnLuna(d);
        // The helper lives exactly as long as the table is open: made after each open and dropped
        // after close. The other handlers therefore test it for null before use.
        NContS1_DetailObj = std::make_unique<TDetailAnLuna>(DBDNContS1);
    };
    DBDNContS1->AfterClose = [this](TDataSet *) { NContS1_DetailObj.reset(); };
    DBDNContS1->AfterInsert = [this](TDataSet *d)
    {
        // A new monthly description starts in the working month. The same year and month go to the
        // helper as its current start, so that the row and the helper agree when AfterPost calls
        // CompleteazaCampuriAdaugate.
        const TAnLuna l = fg_AnLuna_Lucru();
        d->FieldByName("ANSTART")->SetAsInteger(l.An);
        d->FieldByName("LUNASTART")->SetAsInteger(l.Luna);
        // The master key can be copied only while the master is open; otherwise CODCONTS is left
        // as it is.
        if (DBMNContS->Active())
            d->FieldByName("CODCONTS")->SetValue(DBMNContS->FieldByName("CODCONTS")->Value());
        if (NContS1_DetailObj)
        {
            NContS1_DetailObj->AnStartCurent = l.An;
            NContS1_DetailObj->LunaStartCurenta = l.Luna;
        }
    };
    DBDNContS1->AfterPost = [this](TDataSet *)
    {
        if (NContS1_DetailObj)
            NContS1_DetailObj->CompleteazaCampuriAdaugate();
    };
    DBMNContS->AfterNetPost = [this](TObject *)
    {
        // Done after the net post, when LastRecId can name the record whose server text is to be
        // reset.
        ResetTextFromServer("NContS", DBMNContS->LastRecId());
    };
}

TDBNContS::~TDBNContS() = default;

TQlvDBModule *TDBNContS::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBNContS(AOwner, UseSQLConnection);
}

void TDBNContS::DBMNContSNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("TIPCONT")->SetAsInteger(0);
    DataSet->FieldByName("VIZIBILBALANTA")->SetAsInteger(1);
    DataSet->FieldByName("BALANTASINTETICA")->SetAsInteger(0);
    // A new account gets its first monthly description at once. Append fires the AfterInsert
    // handler above, which fills the start month and CODCONTS, and Post fires AfterPost. With the
    // detail table closed, only the three defaults are set.
    if (DBDNContS1->Active())
    {
        DBDNContS1->Append();
        DBDNContS1->Post();
    }
}

void TDBNContS::DBMNContSBeforePost(TDataSet *DataSet)
{
    // Fields are reached by position here: 1 is the symbol, 2 a single digit taken from it, 8 the
    // level and 9 the parent's code. Changing the column order of TMP_NCONTS breaks this method. A
    // null parent counts as 0, a top-level account.
    const int64_t parinte = DataSet->Fields(9)->IsNull() ? 0 : DataSet->Fields(9)->AsLargeInt();
    // The parent's symbol is put in front on every post of an account with a parent, so field 1
    // must hold only the account's own part at this point: ".01" under "401" becomes "401.01".
    // ExtractAnalitic gives that part back.
    if (parinte != 0)
        DataSet->Fields(1)->SetAsString(GetSimbolParinte(parinte) + DataSet->Fields(1)->AsString());
    const String s = DataSet->Fields(1)->AsString();
    // The first character of the full symbol decides, so "401.01" gives 4. A symbol that does not
    // start with a digit leaves field 2 to the step below.
    if (!Trim(s).isEmpty() && s.at(0).isDigit())
        DataSet->Fields(2)->SetAsInteger(s.at(0).digitValue());
    const String c = DataSet->Fields(2)->AsString();
    // Cuts whatever field 2 holds down to one digit: 12 becomes 1, and an empty value or one
    // without a leading digit becomes 0.
    DataSet->Fields(2)->SetAsInteger(!c.isEmpty() && c.at(0).isDigit() ? c.at(0).digitValue() : 0);
    DataSet->Fields(8)->SetAsInteger(GetNivelCont(parinte));
}

// Gives an empty string both for code 0 and for a code with no row, so callers can join the result
// without a test.
String TDBNContS::GetSimbolParinte(int64_t CodParinte)
{
    if (CodParinte == 0)
        return String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(this));
    q.SetSQLText("Select Simbol from <OWNER>.NContS where CodContS = " + IntToStr(CodParinte));
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

// Counts the account's depth by climbing from its parent to the top. Without a parent the level is
// 1; under a top-level account it is 2.
int32_t TDBNContS::GetNivelCont(int64_t CodParinte)
{
    if (CodParinte == 0)
        return 1;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(this));
    q.SetSQLText("Select * from <OWNER>.NContS ");
    q.Open();
    // FindKey below searches on the current index, so this one has to be added and selected before
    // the loop.
    q.IndexDefs().Add("CodContS", "CodContS");
    q.SetIndexName("CodContS");
    int32_t nivel = 1;
    std::set<int64_t> vazute;
    // The climb ends at parent 0, at a code with no row, or at a code already seen, so a circular
    // chain cannot loop forever. Example: for parent 20, whose own parent is the top-level 10,
    // nivel goes 1, 2, 3 and the result is 3.
    for (int64_t c = CodParinte; c != 0 && vazute.insert(c).second && q.FindKey({Variant(static_cast<long long>(c))});)
    {
        ++nivel;
        c = q.FieldByName("CODPARINTE")->IsNull() ? 0 : q.FieldByName("CODPARINTE")->AsLargeInt();
    }
    return nivel;
}

// The reverse of the joining done before post: "401.01" under parent "401" is found at position 1
// and copied from position 4, giving ".01" with its dot. When the parent has no symbol or it does
// not occur in Simbol, the whole symbol comes back.
String TDBNContS::ExtractAnalitic(const String &Simbol, int64_t CodParinte)
{
    if (CodParinte == 0)
        return Simbol;
    const String p = GetSimbolParinte(CodParinte);
    const int i = p.isEmpty() ? 0 : Pos(p, Simbol);
    return i > 0 ? Copy(Simbol, i + Length(p)) : Simbol;
}

bool EsteContSecAsociat(int64_t CodContS, int64_t AnLuna, String &SymbList)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    String sql = "SELECT C.SIMBOL FROM <OWNER>.NCONT1 D JOIN <OWNER>.NCONT C ON C.CODCONT = D.CODCONT "
                 "WHERE D.CONTSECUNDAR = :conts";
    // Months are compared as year * 12 + month, so March 2024 is 24291. If a main account has
    // descriptions starting in January (24289) and June (24294), the subquery finds 24289 for
    // March and both rows are looked at; for June only the second is.
    if (AnLuna >= 1)
        sql += " AND D.ANSTART * 12 + D.LUNASTART >= (SELECT MAX(X.ANSTART * 12 + X.LUNASTART) FROM <OWNER>.NCONT1 X "
               "WHERE X.CODCONT = D.CODCONT AND X.ANSTART * 12 + X.LUNASTART <= :luna)";
    q.SetSQLText(sql + " ORDER BY C.SIMBOL, D.ANSTART, D.LUNASTART");
    q.ParamByName("conts").SetAsLargeInt(CodContS);
    // The :luna parameter exists only when the clause above was added, so both tests must stay the
    // same.
    if (AnLuna >= 1)
        q.ParamByName("luna").SetAsLargeInt(AnLuna);
    q.Open();
    // With no match SymbList keeps what the caller had in it.
    if (q.Eof())
        return false;
    SymbList = String();
    // There is one row per matching description, so the same symbol can appear more than once. At
    // least one row is certain here, so chop removes just the last ", ".
    for (; !q.Eof(); q.Next())
        SymbList += q.Fields(0)->AsString() + ", ";
    SymbList.chop(2);
    return true;
}
