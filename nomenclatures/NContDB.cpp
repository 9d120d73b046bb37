// The main chart of accounts: data module and account lookups.
#include "nomenclatures/NContDB.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/SelFromGrid.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvProcTime.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

#include <set>

// Keeps the chart of accounts as a master table with cached detail tables and three views over it.
// A post goes through NContTableBeforePost, which derives the full symbol, the class digit and the
// level from the parent. The SQL of the large view is composed from the extension columns loaded
// by PreiaStructExtensie, so that load comes first. Opening NCont1 creates the helper for its
// monthly rows and closing it drops the helper, so users of the helper test for null. The free
// functions at the end look accounts up, partly through a shared data set whose active index they
// must leave on the account code.
TDBNCont *DBNCont = nullptr;

namespace
{
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    // The cast gives null for a connection of another class, and NVLConnection then decides which
    // one is used.
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// NContTable must be created before this is called, since its pointer becomes the master here.
// With cached updates a posted detail row stays in the local cache until the updates are applied.
TQlvDBDetailTable *Detail(TDBNCont *m, const char *name, const char *table, const char *key)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(name);
    t->SetTableName(table);
    t->UpdateOptions().KeyFields = key;
    t->SetCachedUpdates(true);
    t->SetMasterTable(m->NContTable);
    return t;
}

TQlvDBDataViewInfo *View(TDBNCont *m, TQlvDBTable *t, const char *name, const String &caption, const String &sql)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(name);
    v->SetCaption(caption);
    v->Package = "PKG_PLANCONTURI";
    v->PermissionName = "NCONT1";
    v->ViewMode = vmQuery;
    v->SQL()->SetText(sql);
    v->SetTable(t);
    return v;
}

// The row a grid draws: the grid's data set stands on it; tests hand the data set itself.
TDataSet *RowOf(TObject *Sender)
{
    if (auto *d = dynamic_cast<TDataSet *>(Sender))
        return d;
    if (auto *g = dynamic_cast<TCustomDBGrid *>(Sender))
        return g->DataSource() ? g->DataSource()->DataSet() : nullptr;
    return nullptr;
}

// Gives 0 for a missing data set, a missing field and a null value alike. Where 0 has a meaning of
// its own, as with Activ, callers first ask whether the field exists.
int64_t Val(TDataSet *d, const char *f)
{
    TField *x = d ? d->FindField(f) : nullptr;
    return x && !x->IsNull() ? x->AsLargeInt() : 0;
}

int32_t LunaLucru()
{
    return fg_AnLuna_Lucru().Cod();
}

void Grey(TCanvas *c)
{
    if (!c)
        return;
    c->Font()->SetStyle({});
    // The three bytes are 128 each, a middle grey; the order of red and blue does not matter
    // because they are equal.
    c->Font()->SetColor(TColor(128 | (128 << 8) | (128 << 16)));
}
} // namespace

TDBNCont::TDBNCont(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBNCont");
    NContTable = new TQlvDBMasterTable(this);
    NContTable->SetName("NContTable");
    NContTable->SetTableName("TMP_NCONT");
    NContTable->UpdateOptions().KeyFields = "CODCONT";
    NContTable->SetClearTempsName("EMPTY_TEMPTABLES");
    NContTable->SetCachedUpdates(true);
    NContTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    NContTableSelect = new TQlvDBMasterTable(this);
    NContTableSelect->SetName("NContTableSelect");
    // The empty edit mode leaves the selection table without add, edit or delete, unlike
    // NContTable.
    NContTableSelect->SetEditMode({});

    // The details come after NContTable because Detail links each one to it.
    NCont1 = Detail(this, "NCont1", "TMP_NCONT1", "CODCONT1");
    NContSold = Detail(this, "NContSold", "TMP_NCONTSOLD", "CODCONTSOLD");
    NContRul = Detail(this, "NContRul", "TMP_NCONTRUL", "CODCONTRUL");
    NContSoldSub = Detail(this, "NContSoldSub", "TMP_NCONTSOLDSUB", "CODCONTSOLDSUB");
    NContRulSub = Detail(this, "NContRulSub", "TMP_NCONTRULSUB", "CODCONTRULSUB");
    NCont1Sub = Detail(this, "NCont1Sub", "TMP_NCONT1SUB", "CODCONT1SUB");

    ViewMare = View(this, NContTable, "ViewMare", "Plan de conturi principal", "Select * from <OWNER>.v_ncont_ext");
    ViewMare->Detailed = true;
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMic = View(this, NContTable, "ViewMic", "Planul de conturi", "Select * from  <OWNER>.v_ncont_ext");
    ViewMic->GetViewClosed = true;
    ViewMic->InfoDecodeTable = "NCONT";
    ViewMic->DecodeFromServerObj = true;
    ViewMic->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Same source as ViewMic, but it sits on the selection table and gets no edit mode of its own.
    ViewMicSelect = View(this, NContTableSelect, "ViewMicSelect", String(), "SELECT * from <OWNER>.v_ncont_ext");
    ViewMicSelect->GetViewClosed = true;
    ViewMicSelect->InfoDecodeTable = "NCONT";
    ViewMicSelect->DecodeFromServerObj = true;
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMicSelect})
    {
        v->OnCheckNodeType = [this](TObject *s, TColumn *c, int a, int r, bool &l, int &n)
        { ViewMareCheckNodeType(s, c, a, r, l, n); };
        v->OnDrawTreeIcon = [this](TObject *s, TCanvas *cv, TBitmap *b, TColumn *c, int a, int r, bool l, int n,
                                   bool &p) { ViewMareDrawTreeIcon(s, cv, b, c, a, r, l, n, p); };
        v->OnDrawACell = [this](TObject *s, TCanvas *cv, const TRect &rc, int dc, TColumn *c, uint32_t st, bool &p)
        { ViewMareDrawACell(s, cv, rc, dc, c, st, p); };
    }
    // Only the large view has its text recomposed; the other two keep the plain SELECT and so show
    // no extension columns.
    ViewMare->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };

    // The lists must exist before PreiaStructExtensie, which clears them as its first step.
    Coloane_Conturi = std::make_unique<TStringList>();
    LookUpColoane_Conturi = std::make_unique<TStringList>();
    TipColoane_Conturi = std::make_unique<TStringList>();
    NCONTEXT = Detail(this, "NCONTEXT", "TMP_NCONTEXT", "CODNCONTEXT");
    NCONTEXT->OnNewRecord = [this](TDataSet *d) { NCONTEXTNewRecord(d); };
    if (TQlvSQLConnection *c = ModuleConn(this); c && c->Connected())
    {
        // the user's own fields of accounts (document type 521), brought up to date before the tables open
        TStringList tipuri;
        tipuri.Add("521");
        checkStructExtensieForTipDocs(&tipuri, c);
        qlvtools::CallProc("PKG_PLANCONTURI.TMP_EXT", {}, c);
    }
    // Runs after the structure update above, so the lists describe the fields as they are after
    // it. It is also called without a connection, and then leaves the lists empty.
    PreiaStructExtensie();
    ViewMare->OnAddConfigColumns = [this](TObject *s) { AddColConfigConturi(s); };

    NContTable->OnNewRecord = [this](TDataSet *d) { NContTableNewRecord(d); };
    NContTable->BeforePost = [this](TDataSet *d) { NContTableBeforePost(d); };
    NContTable->OnValidatePost = [this](TObject *s, bool &c) { NContTableValidatePost(s, c); };
    NContTable->BeforeNetDelete = [this](TObject *s) { NContTableBeforeNetDelete(s); };
    NContTable->AfterNetPost = [this](TObject *s) { NContTableAfterNetPost(s); };
    NContTable->AfterNetDelete = [this](TObject *s) { NContTableAfterNetDelete(s); };
    NContSold->OnNewRecord = [this](TDataSet *d) { NContSoldNewRecord(d); };
    NContRul->OnNewRecord = [this](TDataSet *d) { NContRulNewRecord(d); };
    NCont1->AfterInsert = [this](TDataSet *d) { NCont1AfterInsert(d); };
    for (TQlvDBDetailTable *t : {NCont1, NContSoldSub, NContRulSub})
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NCont1->AfterOpen = [this](TDataSet *d)
    {
        IndexAnLuna(d, NCont1->Clone());
        // A new helper for each opening, so it does not carry state over from the rows of an
        // earlier one.
        NCont1_DetailObj = std::make_unique<TDetailAnLuna>(NCont1);
        NCont1_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereLunaraNoua(a, b); };
    };
    NCont1->AfterPost = [this](TDataSet *)
    {
        // The helper exists only between AfterOpen and AfterClose, hence the test.
        if (NCont1_DetailObj)
            NCont1_DetailObj->CompleteazaCampuriAdaugate();
    };
    NCont1->AfterClose = [this](TDataSet *) { NCont1_DetailObj.reset(); };
    for (TQlvDBDetailTable *t : {NContSoldSub, NContRulSub})
        t->AfterOpen = [](TDataSet *d)
        {
            // The handler runs at each opening, so the definition is added only when it is not
            // there yet.
            if (d->IndexDefs().IndexOf("DenSubunit") < 0)
                d->IndexDefs().Add("DenSubunit", "DenSubunit");
            d->SetIndexName("DenSubunit");
        };
}

TDBNCont::~TDBNCont() = default;

void TDBNCont::PreiaStructExtensie()
{
    // All three lists are emptied before anything is tested. If the extension table is missing,
    // BrowseSql then finds no columns and refers to no join that is absent.
    Coloane_Conturi->Clear();
    LookUpColoane_Conturi->Clear();
    TipColoane_Conturi->Clear();
    TQlvSQLConnection *c = ModuleConn(this);
    ExistaExtensie = c && c->Connected() && ExistaTabela("NCONTEXT", c);
    if (!ExistaExtensie)
        return;
    // the user-defined fields after the key and the account
    PreiaStructVariabila("NCONTEXT", 2, Coloane_Conturi.get(), TipColoane_Conturi.get(), LookUpColoane_Conturi.get(),
                         c);
    // Position i in the three lists describes the same field, so entries are changed in place and
    // not sorted or removed.
    for (int i = 0; i < Coloane_Conturi->Count(); ++i)
        Coloane_Conturi->Put(i, Coloane_Conturi->Strings(i).toUpper());
}

void TDBNCont::AddColConfigConturi(TObject *Grid)
{
    // The prefix X_ has to match the column aliases that BrowseSql gives to the extension fields.
    AddColConfigInView(dynamic_cast<TComponent *>(Grid), "NCONTEXT", "X_");
}

void TDBNCont::NCONTEXTNewRecord(TDataSet *DataSet)
{
    // Ties the extension row to the account under edit, which must already have its code.
    DataSet->FieldByName("CODCONT")->SetAsLargeInt(NContTable->FieldByName("CODCONT")->AsLargeInt());
}

TQlvDBModule *TDBNCont::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBNCont(AOwner, UseSQLConnection);
}

String TDBNCont::BrowseSql() const
{
    String ext;
    for (int i = 0; i < Coloane_Conturi->Count(); ++i)
    {
        const String n = Coloane_Conturi->Strings(i);
        // a lookup column shows the linked record's text through its join (alias X<i>)
        const int tip = i < TipColoane_Conturi->Count() ? TipColoane_Conturi->Strings(i).trimmed().toInt() : 0;
        const String lookup = i < LookUpColoane_Conturi->Count() ? LookUpColoane_Conturi->Strings(i) : String();
        // Types 1 to 7 are decoded through the join, the rest are read directly. A field CULOARE
        // of type 0 adds ", X.CULOARE AS X_CULOARE"; the same field at index 2 with type 3 takes
        // its text from alias X2 but keeps the output name X_CULOARE.
        ext += ", " + (tip >= 1 && tip <= 7 ? DecodificaLookUp("X" + IntToStr(i), lookup, tip) : "X." + n) + " AS X_" + n;
    }
    if (!ext.isEmpty())
        ext += " ";
    String s = "SELECT * FROM (\n  SELECT C.* \n" + ext + "\n" +
               " from (select CODCONT, SIMBOL, CLASA, DEN_CONT, NAME, TipCont, TIP, VIZIBILBALANTA, BALANTASINTETICA, "
               "NIVEL, CODPARINTE, ACTIV, ANLUNAINACTIV, COPIL, COPIIACTIVI, ECHIVALAT, SIMBOLSITFIN, SIMBOLTERTIAR, "
               "CODSAFT, TAXTYPE, SIMB_CONTSECUNDAR, SIMB_CONTSECUNDARG, SIMB_CONTSECUNDARGO, SIMB_CODCENTRUS, "
               "SIMB_CODCENTRUSG, SIMB_CODCENTRUSGO, TAXCODE, IMPOZIT from <OWNER>.V_NCONT_EXT\n      ) C \n";
    if (ExistaExtensie)
    {
        // The outer join keeps accounts that have no extension row; their extension columns are
        // null.
        s += " LEFT OUTER JOIN <OWNER>.NCONTEXT X ON X.CODCONT = C.CODCONT \n";
        // Adds the joins for the lookup fields to s, so it must follow the join of X and use the
        // same list order as the loop above, which numbers the aliases.
        AdaugaTableLegaturi(Coloane_Conturi.get(), TipColoane_Conturi.get(), s);
    }
    s += ") c_PG";
    return s;
}

void TDBNCont::ViewMareCustomizeSqlText(TObject *)
{
    ViewMare->SQL()->SetText(BrowseSql());
}

// Gives a new account its default values and, when the monthly details are open, a first monthly
// row.
void TDBNCont::NContTableNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("TIPCONT")->SetAsInteger(0);
    DataSet->FieldByName("VIZIBILBALANTA")->SetAsInteger(1);
    DataSet->FieldByName("BALANTASINTETICA")->SetAsInteger(0);
    if (NCont1->Active())
    {
        // Append fires NCont1AfterInsert, which sets the start year and month to the working
        // month; the account code is then written from the new master row itself.
        NCont1->Append();
        NCont1->FieldByName("CODCONT")->SetValue(DataSet->FieldByName("CODCONT")->Value());
        NCont1->Post();
        if (NCont1_DetailObj)
            NCont1_DetailObj->CompleteazaCampuriAdaugate();
    }
}

void TDBNCont::NCont1AfterInsert(TDataSet *DataSet)
{
    // A monthly row starts in the working month. The helper is told the same year and month, so
    // that it and the row agree on the current start.
    const TAnLuna l = fg_AnLuna_Lucru();
    DataSet->FieldByName("ANSTART")->SetAsInteger(l.An);
    DataSet->FieldByName("LUNASTART")->SetAsInteger(l.Luna);
    // With the master closed there is no account to take the code from, and CODCONT is left for
    // the caller to fill.
    if (NContTable->Active())
        DataSet->FieldByName("CODCONT")->SetValue(NContTable->FieldByName("CODCONT")->Value());
    if (NCont1_DetailObj)
    {
        NCont1_DetailObj->AnStartCurent = l.An;
        NCont1_DetailObj->LunaStartCurenta = l.Luna;
    }
}

void TDBNCont::NContSoldNewRecord(TDataSet *DataSet)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    DataSet->FieldByName("CODCONT")->SetValue(NContTable->FieldByName("CODCONT")->Value());
    // month 0 is the opening of the year before
    DataSet->FieldByName("AN")->SetAsInteger(l.Luna < 1 ? l.An - 1 : l.An);
    DataSet->FieldByName("LUNA")->SetAsInteger(1);
}

void TDBNCont::NContRulNewRecord(TDataSet *DataSet)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    // The account code, year and month come from the master row and the working month, so both
    // must be set before a turnover row is added.
    DataSet->FieldByName("CODCONT")->SetValue(NContTable->FieldByName("CODCONT")->Value());
    DataSet->FieldByName("AN")->SetAsInteger(l.An);
    DataSet->FieldByName("LUNA")->SetAsInteger(l.Luna);
}

void TDBNCont::NContTableBeforePost(TDataSet *DataSet)
{
    // Columns are addressed by position here: 1 holds the symbol, 2 the class, 8 the level and 9
    // the parent. A change in the column order of the table would break this method.
    const int64_t parinte = DataSet->Fields(9)->IsNull() ? 0 : DataSet->Fields(9)->AsLargeInt();
    // The two parts are joined without a separator: parent "401" and own part "0001" give
    // "4010001". The field must hold only the own part at this point, which is the form
    // ExtractAnalitic returns.
    if (parinte != 0)
        DataSet->Fields(1)->SetAsString(GetSimbolParinte(parinte) + DataSet->Fields(1)->AsString());
    const String simbol = Trim(DataSet->Fields(1)->AsString());
    // The class follows the first digit of the full symbol, so "4010001" belongs to class 4
    // whatever the field held before.
    if (!simbol.isEmpty() && simbol.at(0).isDigit())
        DataSet->Fields(2)->SetAsInteger(simbol.at(0).digitValue());
    const String clasa = DataSet->Fields(2)->AsString();
    // Reduces the class to one digit, which matters when the symbol does not begin with a digit: a
    // class of 12 becomes 1, and an empty or non-numeric one becomes 0.
    DataSet->Fields(2)->SetAsInteger(!clasa.isEmpty() && clasa.at(0).isDigit() ? clasa.at(0).digitValue() : 0);
    // Uses the parent code read at the top. A root gets 1.
    DataSet->Fields(8)->SetAsInteger(GetNivelCont(parinte));
}

// An unknown code gives an empty string, the same answer as 0, so callers cannot tell the two
// apart.
String TDBNCont::GetSimbolParinte(int64_t Cod)
{
    if (Cod == 0)
        return String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("Select Simbol from <OWNER>.NCont where CodCont = " + IntToStr(Cod));
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

void TDBNCont::GetNivel(TDataSet *Tot, int64_t Cod, int32_t &Nivel)
{
    // follows the parents up; stops at a code the chart does not hold (or a loop)
    std::set<int64_t> vazute;
    // FindKey searches by the active index, so Tot must already be indexed on the account code.
    // The insert into vazute fails on a code met before, which ends a loop.
    while (Cod != 0 && vazute.insert(Cod).second && Tot->FindKey({Variant(static_cast<long long>(Cod))}))
    {
        ++Nivel;
        Cod = Tot->FieldByName("CODPARINTE")->IsNull() ? 0 : Tot->FieldByName("CODPARINTE")->AsLargeInt();
    }
}

int32_t TDBNCont::GetNivelCont(int64_t CodParinte)
{
    if (CodParinte == 0)
        return 1;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("Select * from <OWNER>.NCont ");
    q.Open();
    // The index is added after opening, because the walk finds each parent by key in the loaded
    // rows.
    q.IndexDefs().Add("CodCont", "CodCont");
    q.SetIndexName("CodCont");
    // Counting starts at 1 for the account itself and adds one for each ancestor found: parent 20
    // whose own parent is the root 10 gives level 3.
    int32_t nivel = 1;
    GetNivel(&q, CodParinte, nivel);
    return nivel;
}

String TDBNCont::ExtractAnalitic(const String &Simbol, int64_t CodParinte)
{
    if (CodParinte == 0)
        return Simbol;
    const String p = GetSimbolParinte(CodParinte);
    // With an empty parent symbol there is nothing to cut, so the search is skipped and the symbol
    // comes back whole.
    const int i = p.isEmpty() ? 0 : Pos(p, Simbol);
    // "4010001" under parent "401" is found at position 1, so the copy starts at 4 and gives
    // "0001". If the parent's symbol does not occur, the whole symbol is returned.
    return i > 0 ? Copy(Simbol, i + p.length(), Simbol.length()) : Simbol;
}

// Tells whether the account has at least one active direct child among the rows of the current
// view. Accounts that the view does not hold are not seen, and a closed view gives false.
bool TDBNCont::AnaliticeActive(int64_t Cod)
{
    TDataSet *v = NContTable->CurrentViewDataset();
    if (!v || !v->Active())
        return false;
    TMemTable k;
    // Works on a clone so that the index, the range and the moving about do not disturb the view
    // the user is looking at.
    k.CloneCursor(*v, true);
    k.IndexDefs().Add("CodParinte", "CodParinte");
    k.SetIndexName("CodParinte");
    k.SetRange({Variant(static_cast<long long>(Cod))}, {Variant(static_cast<long long>(Cod))});
    for (k.First(); !k.Eof(); k.Next())
        if (Val(&k, "CodParinte") == Cod && Val(&k, "Activ") > 0)
            return true;
    return false;
}

void TDBNCont::DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next)
{
    // A neighbour is used only if it holds exactly one row, and Prior is preferred to Next. With
    // neither, the new description stays as it is.
    TDataSet *src = Prior && Prior->RecordCount() == 1 ? Prior : Next && Next->RecordCount() == 1 ? Next : nullptr;
    if (!src)
        return;
    src->First();
    // A chooser supplied from outside is used as it stands; otherwise the accounts are read here
    // and kept in a member, so the pointer stays valid after this block.
    TDataSet *alegere = ConturiAlegere;
    if (!alegere)
    {
        // the chooser's rows, read again for each new description
        FConturiImplicit = std::make_unique<TQlvDBSQLTable>(nullptr);
        FConturiImplicit->SetConnection(ModuleConn(this));
        FConturiImplicit->SetSQLText("SELECT CODCONT FROM <OWNER>.v_ncont_ext");
        FConturiImplicit->Open();
        alegere = FConturiImplicit.get();
    }
    // A missing data set or a null value counts as not found. Locate moves the cursor of the data
    // set when it finds the value.
    auto gasit = [](TDataSet *d, const char *camp, const Variant &v)
    { return d && !v.IsNull() && d->Locate(camp, v); };
    TryToEdit(NCont1);
    // Positions that are not copied, so the new row keeps its own values there. They depend on the
    // column order of NCont1, as do the ranges tested below.
    static const std::set<int> faraCopie = {0, 1, 2, 9, 10, 11, 23, 24};
    for (int i = 0; i < NCont1->FieldCount() && i < src->FieldCount(); ++i)
    {
        if (faraCopie.count(i))
            continue;
        const Variant v = src->Fields(i)->Value();
        if (i >= 3 && i <= 7)
            NCont1->Fields(i)->SetValue(gasit(alegere, "CodCont", v) ? v : Variant(0LL));
        else if (i == 8)
            NCont1->Fields(i)->SetValue(gasit(ConturiSecundareAlegere, "CodContS", v) ? v : Variant(0LL));
        else
            NCont1->Fields(i)->SetValue(v);
    }
    TryToPost(NCont1);
}

// Picks the icon for an account in month M; -1 means that no special icon applies. The order of
// the tests matters, because an account with active children is answered first, even when it is
// itself inactive.
int TDBNCont::IconCont(TDataSet *Row, int32_t M)
{
    if (!Row)
        return -1;
    if (M < Val(Row, "CopiiActivi"))
        return glPermis;
    // Val gives 0 for a missing field too, so the field is looked for first; otherwise views
    // without Activ would show each row as inactive.
    if (Row->FindField("Activ") && Val(Row, "Activ") == 0)
        return glSurub;
    const int64_t echiv = Val(Row, "Echivalat"), inactiv = Val(Row, "AnLunaInactiv");
    // 0 means that no month is set. The month itself already counts: with Echivalat 5, M = 5 gives
    // glSurub, while M = 4 does not by this test.
    if ((echiv > 0 && M >= echiv) || (inactiv > 0 && M >= inactiv))
        return glSurub;
    return -1;
}

void TDBNCont::ViewMareCheckNodeType(TObject *Sender, TColumn *, int ACol, int, bool &IsLeaf, int &Level)
{
    if (ACol != 0)
        return;
    TDataSet *r = RowOf(Sender);
    if (!r)
        return;
    // as in every chart view: the flag marks an account with analytics, which the grid draws with the
    // "forbidden" glyph (it cannot be chosen) unless the tree icon says otherwise; its analytics get "allowed"
    IsLeaf = Val(r, "Copil") > 0;
    // NIVEL counts from 1 and the grid from 0, so level 3 becomes 2. A missing or zero level is
    // held at 0 and does not turn negative.
    Level = std::max<int>(0, int(Val(r, "Nivel")) - 1);
}

void TDBNCont::ViewMareDrawTreeIcon(TObject *Sender, TCanvas *Canvas, TBitmap *Bitmap, TColumn *, int, int, bool,
                                    int, bool &Painted)
{
    TDataSet *r = RowOf(Sender);
    const int g = IconCont(r, LunaLucru());
    // Leaving Painted unset hands the icon back to the grid's own drawing.
    if (g < 0)
        return;
    // The grey is set before the image is looked for, so an inactive account is greyed even when
    // there is no picture.
    if (g == glSurub)
        Grey(Canvas);
    TBitmap *img = ImageSource ? ImageSource->GlifeGetImage(TQlvGlifeKind(g)) : nullptr;
    if (!img || !Bitmap || img->Width() == 0)
        return;
    const int w = img->Width(), h = img->Height();
    Bitmap->SetSize(w, h);
    // The bitmap takes the background of the row, so the transparent parts of the icon match the
    // cell behind it.
    if (Canvas)
        Bitmap->Canvas()->Brush()->SetColor(Canvas->Brush()->Color());
    Bitmap->Canvas()->FillRect(TRect(0, 0, w, h));
    // The colour of the top left pixel is treated as transparent, so an icon must have its
    // background colour in that corner.
    Bitmap->Canvas()->BrushCopy(TRect(0, 0, w, h), img, TRect(0, 0, w, h), img->Canvas()->Pixels(0, 0));
    Painted = true;
}

void TDBNCont::ViewMareDrawACell(TObject *Sender, TCanvas *Canvas, const TRect &, int DataCol, TColumn *, uint32_t,
                                 bool &)
{
    // The tree column is left out here; its font is set by the icon handler.
    if (DataCol == 0)
        return;
    TDataSet *r = RowOf(Sender);
    // The field test keeps rows without an Activ column from being greyed, since Val would report
    // 0 for them.
    if (r && r->FindField("Activ") && Val(r, "Activ") == 0)
        Grey(Canvas);
}

void TDBNCont::AddColumnNewEntry(TDataSet *)
{
    // Needs the chooser window to exist already, as the columns are added to its grid.
    if (!ESelFromGrid)
        return;
    auto col = [](const String &Camp, const String &Titlu, int Latime)
    {
        auto *c = static_cast<TQlvDBColumn *>(ESelFromGrid->Grid->Columns()->Add());
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->Title()->SetAlignment(taCenter);
        c->SetWidth(Latime);
    };
    col("Simbol", "Simbol", 100);
    col("Den_Cont", "Denumire", 300);
    col("Stare", "Stare", 50);
    // The columns take 100 + 300 + 50 = 450, which leaves 100 for the rest of the window.
    ESelFromGrid->SetWidth(550);
}

// ---- lookups ----

String GetSimbolCont(int64_t CodCont, TKConst *aKConst)
{
    TKConst *k = NVLKConst(aKConst);
    if (!k)
        return String();
    TDataSet *t = k->GetNContLuna();
    // The index is chosen only when none is set, so this lookup relies on every other user of the
    // shared data set to put the account code index back.
    if (t->IndexName().isEmpty())
        t->SetIndexName("CodCont");
    if (!t->FindKey({Variant(static_cast<long long>(CodCont))}))
        return String();
    return t->FieldByName("Simbol")->AsString();
}

int64_t GetCodContBySimbol(const String &Simbol, uint8_t Plan, TKConst *aKConst)
{
    // Plan 0 is the main chart, searched in the session's loaded accounts; 1 and 2 are searched on
    // the server in NCONTS and NCONTT. Other values, and symbols that are not found, give 0.
    TKConst *k = NVLKConst(aKConst);
    if (Plan == 0)
    {
        if (!k)
            return 0;
        TDataSet *t = k->GetNContLuna();
        // The destructor restores the code index on each way out, including an exception. Without
        // it GetSimbolCont would look up an account code in the symbol index.
        struct Revenire
        {
            TDataSet *t;
            ~Revenire() { t->SetIndexName("CODCONT"); }
        } revenire{t};
        t->SetIndexName("SIMBOL");
        if (!t->FindKey({Variant(Simbol)}))
            return 0;
        return t->FieldByName("CodCont")->AsLargeInt();
    }
    if (Plan > 2)
        return 0;
    const String tabela = Plan == 1 ? "NCONTS" : "NCONTT";
    const String cheie = Plan == 1 ? "CODCONTS" : "CODCONTT";
    TQlvDBSQLTable q(nullptr);
    // Plans 1 and 2 work without session constants too, through the main connection.
    q.SetConnection(k ? k->Connection() : Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT " + cheie + " FROM <OWNER>." + tabela + " WHERE UPPER(SIMBOL) = UPPER(:simbol)");
    q.ParamByName("simbol").SetAsString(Simbol);
    q.Open();
    return q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
}

bool EsteCodCont(int64_t CodCont)
{
    // Stops the timing in its destructor, so the measured time also ends when the query throws.
    // Without a counter object nothing is recorded.
    struct Timp
    {
        Timp()
        {
            if (Glb_ProcTimeContor)
                Glb_ProcTimeContor->SetProcStartTime("EsteCodCont");
        }
        ~Timp()
        {
            if (Glb_ProcTimeContor)
                Glb_ProcTimeContor->SetProcEndTime("EsteCodCont");
        }
    } timp;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT count(*) FROM <owner>.NCONT where CodCont = " + IntToStr(CodCont));
    q.Open();
    return q.Fields(0)->AsInteger() > 0;
}

String GetDenumireCont(int64_t CodCont)
{
    const Variant v = qlvtools::CallFunc("PKG_PLANCONTURI.GETDENCONT", {CodCont}, Qlv32_MainSQLConnection);
    return v.IsNull() ? String() : v.AsString();
}

void SelectNCont_NewEntry(TControl *Owner, int64_t &Cod, String &Simbol, String &Denumire, String &Name,
                          int32_t &TipCont, int32_t &AnStart, int32_t &LunaStart)
{
    // These two are set before anything can fail, so Cod 0 and "?" tell the caller that nothing
    // was chosen. The other output values keep what the caller put in them on each early return.
    Cod = 0;
    Simbol = "?";
    // The column callback below goes through DBNCont, so there is no chooser without the module.
    if (!DBNCont)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT X.*, Case when COALESCE(Done,0) = 0 then 'Nou' else 'Importat' end Stare FROM "
                 "<owner>.NCONT_NEWENTRY X order by CodCont");
    q.Open();
    if (q.IsEmpty())
    {
        qlvdata::ShowMessage("Nu exista conturi noi!``", String(), qlvdata::TMsgDlgKind::Information);
        return;
    }
    // The chooser moves within q itself, so after it succeeds the fields below are those of the
    // chosen row.
    if (!Execute(Owner, &q, [](TDataSet *d) { DBNCont->AddColumnNewEntry(d); }, {}))
        return;
    Cod = q.FieldByName("CODCONT")->AsLargeInt();
    Simbol = q.FieldByName("SIMBOL")->AsString();
    Denumire = q.FieldByName("DEN_CONT")->AsString();
    Name = q.FieldByName("NAME")->AsString();
    TipCont = q.FieldByName("TIPCONT")->AsInteger();
    AnStart = q.FieldByName("ANSTART")->AsInteger();
    LunaStart = q.FieldByName("LUNASTART")->AsInteger();
}

// Names the opposite side of a balance column, so that "SoldID" gives "SoldIC" and "SoldVIC" gives
// "SoldVID". The comparison ignores case. An account that is not bifunctional, or any other
// column, gives an empty string.
String AsocColumn(bool Bifunctional, const String &Coloana)
{
    if (!Bifunctional)
        return String();
    const String c = Coloana.toUpper();
    if (c == "SOLDID")
        return "SoldIC";
    if (c == "SOLDIC")
        return "SoldID";
    if (c == "SOLDVID")
        return "SoldVIC";
    if (c == "SOLDVIC")
        return "SoldVID";
    return String();
}

// Unknown names count as not debit, the same as credit columns, so a new debit column has to be
// added to this list.
bool ColIsDebit(const String &Coloana)
{
    const String c = Coloana.toUpper();
    return c == "SOLDID" || c == "SOLDVID" || c == "RULAJPD" || c == "RULAJVPD";
}

// Tries to have the record's rows loaded, first by a refresh and then, if the table is still
// empty, by starting an edit and cancelling it at once. Errors are traced and not passed on, so
// the caller has to look at the table to know whether a row is there.
void IncarcaInregistrarea(TQlvDBMasterTable *t)
{
    try
    {
        if (t->MasterRecord() > 0)
            t->NetRefresh();
        if (t->RecordCount() == 0)
        {
            t->NetEdit();
            t->NetCancel();
        }
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("IncarcaInregistrarea");
    }
}
