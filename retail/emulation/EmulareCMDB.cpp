// The receipts of the cash-register keyboard emulation: tables, defaults and the browse view.
#include "retail/emulation/EmulareCMDB.h"

#include "retail/emulation/EmulareFrm.h"
#include "retail/emulation/VPosDB.h"

#include "documents/generator/AddNewDoc.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

TEmulareDB *EmulareDB = nullptr;

namespace
{
int64_t ConstantaInt(const String &Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    if (c->Cod <= 0)
        return 0;
    int64_t r = 0;
    return TryStrToInt64(Trim(c->AsString()), r) ? r : 0;
}

String ConstantaText(const String &Simbol)
{
    if (!KConst)
        return String();
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c->Cod <= 0 ? String() : c->AsString();
}

void Format2(TDataSet *d, std::initializer_list<const char *> Campuri)
{
    for (const char *c : Campuri)
        if (TField *f = d->FindField(c))
            f->SetDisplayFormat("#,##0.00");
}
} // namespace

TEmulareDB::TEmulareDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("EmulareDB");
    Emulare = new TQlvDBMasterTable(this);
    Emulare->SetName("Emulare");
    Emulare->SetTableName("TMP_EMULARE");
    Emulare->UpdateOptions().KeyFields = "CODEMULARE";
    Emulare->SetCachedUpdates(true);
    Emulare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Emulare->SetClearTempsName("EMPTY_TEMPTABLES");
    ViewMare = Vedere("ViewMare", "Lista bonuri emise la case prin emulare tastatura");
    Emulare1 = new TQlvDBDetailTable(this);
    Emulare1->SetName("Emulare1");
    Emulare1->SetTableName("TMP_EMULARE1");
    Emulare1->UpdateOptions().KeyFields = "CODEMULARE1";
    Emulare1->SetCachedUpdates(true);
    Emulare1->SetMasterTable(Emulare);
    Emulare1->SetAutoNumbering(true);
    V_LISTA_EMULARE = new TQlvDBDataViewInfo(this);
    V_LISTA_EMULARE->SetName("V_LISTA_EMULARE");
    V_LISTA_EMULARE->Package = "PKG_EMULARE";
    V_LISTA_EMULARE->ViewMode = vmQuery;
    V_LISTA_EMULARE->SetTable(Emulare);
    V_LISTA_EMULARE->SetEditMode({eoView, eoEdit, eoDelete});
    V_LISTA_EMULARE->SQL()->SetText("select * from <OWNER>.v_lista_emulare");
    V_LISTA_EMULARE->SQLFilteredByPK()->SetText("select * from <OWNER>.v_lista_emulare WHERE CODEMULARE = <pk_code>");

    Emulare->OnNewRecord = [this](TDataSet *d) { EmulareNewRecord(d); };
    Emulare->AfterNetAppend = [this](TObject *) { LastIndexLocal = 0; };
    Emulare->AfterNetEdit = [this](TObject *) { LastIndexLocal = GetLastIndexLocal(); };
    Emulare->AfterOpen = [](TDataSet *d)
    {
        if (TField *f = d->FindField("DataBon"))
            f->SetEditMask("99.99.9999");
        Format2(d, {"Valoare"});
    };
    Emulare1->AfterOpen = [](TDataSet *d) { Format2(d, {"PretArt", "Pret", "Discount", "TVA", "Valoare"}); };
    Emulare1->OnNewRecord = [this](TDataSet *d) { Emulare1NewRecord(d); };
}

TEmulareDB::~TEmulareDB()
{
    if (EmulareDB == this)
        EmulareDB = nullptr;
}

TQlvDBModule *TEmulareDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    EmulareDB = new TEmulareDB(AOwner, UseSQLConnection);
    return EmulareDB;
}

TQlvDBDataViewInfo *TEmulareDB::Vedere(const char *Name, const String &Caption)
{
    auto *v = new TQlvDBDataViewInfo(this);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_EMULARE";
    v->PermissionName = "CasaM";
    v->ViewMode = vmQuery;
    v->SetTable(Emulare);
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SQLFiltered = true;
    v->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    v->BeforeShowSearch = [](TObject *, TDataSet *d) { Format2(d, {"Valoare", "ValoareDiscount"}); };
    return v;
}

void TEmulareDB::ViewMareCustomizeSqlText(TObject *Sender)
{
    auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!v)
        return;
    if (!v->Table())
        v->SetTable(Emulare);
    const int64_t sub = GetSubunitateDoc(-1, true);
    String subunit = sub < 2 ? String(" AND C.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)")
                             : " AND C.SUBUNITATEA= " + IntToStr(sub);
    String useri;
    if (!(ConstantaText("DocUsers") + ConstantaText("DocGrupUserCurent")).isEmpty())
        useri = " AND EXISTS (SELECT CODUTILIZATOR FROM <OWNER>.TMP_USERDOC WHERE CODUTILIZATOR = E.USERID )";
    else if (ConstantaInt("DocUserCurent") == 1)
        useri = "\n AND E.USERID = " + IntToStr(QLVDB_UserCode);
    String casa;
    if (const int64_t c = ConstantaInt("DoarCasaMarcat"); c > 0)
        casa = " AND C.CODCASEMARCAT = " + IntToStr(c);
    v->AreColoaneSuplimentare = true;
    const String cast = SQL_Cast_AsVarchar();
    const String sql =
        "SELECT * FROM\n(SELECT\n   E.CODEMULARE, E.DATABON, E.NRBON, ROUND(VALOARE, 2) AS VALOARE, \n"
        "   ROUND(E.VALOAREDISCOUNT, 2) AS VALOAREDISCOUNT, E.IDBON, E.OBS, \n"
        "   (CASE WHEN COALESCE(E.PRELUAT,0) = 0 THEN '' ELSE 'X' END)" +
        cast + " AS DISPLAYPRELUAT,\n   (CASE WHEN COALESCE(E.LISTAT,0) = 0 THEN '' ELSE 'X' END)" + cast +
        " AS DISPLAYLISTAT,\n   C.DENUMIRE AS DENCASA,\n   (CASE WHEN COALESCE(I.CODIES, 0) = 0 THEN ' ' ELSE "
        "I.NRDOC || '/' || TO_CHAR(I.DATADOC, 'DD.MM.YYYY') END)" +
        cast + " INFOFACT, \n   (P.NUME || ' ' || P.PRENUME)" + cast +
        " AS OPERATOR, \n   (PS.NUME || ' ' || PS.PRENUME)" + cast + " AS AGENT, \n   PA.DEN_PART AS CLIENT " +
        v->SuplimCols +
        "\n FROM\n  <OWNER>.EMULARE E\n  LEFT JOIN <OWNER>.NPART PA ON PA.CODPART = E.CODPART\n  LEFT OUTER JOIN "
        "<OWNER>.NPERS P ON P.CODPERS = E.CODPERS\n  LEFT OUTER JOIN <OWNER>.NPERS PS ON PS.CODPERS = E.CODAGENT\n  "
        "LEFT OUTER JOIN <OWNER>.IESIRI I ON I.CODIES = E.CODIES,\n" +
        v->SuplimJoins + "  <OWNER>.NCASEMARCAT C\nWHERE\n  C.CODCASEMARCAT = E.CODCASAMARCAT\n" + casa + subunit +
        useri + "\n) a_PG ";
    v->SQLFilteredByPK()->SetText(sql + " WHERE CODEMULARE =<pk_code>");
    v->SQL()->SetText(sql + "\n<WHERE_filter>");
}

int32_t TEmulareDB::GetLastIndexLocal()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(" SELECT MAX(INDEXLOCAL) FROM <OWNER>.EMULARE1 WHERE CODEMULARE = " +
                 IntToStr(Emulare->FieldByName("CodEmulare")->AsLargeInt()));
    q.Open();
    return q.Fields(0)->IsNull() ? 0 : int32_t(q.Fields(0)->AsLargeInt());
}

int32_t TEmulareDB::GetTipCasaDeMarcat(int64_t CodCasa, int64_t &Subunitate)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM <OWNER>.NCASEMARCAT WHERE CODCASEMARCAT =" + IntToStr(CodCasa));
    q.Open();
    if (q.IsEmpty())
        return 0;
    Subunitate = q.FieldByName("Subunitatea")->AsLargeInt();
    return int32_t(q.FieldByName("Tip")->AsLargeInt());
}

void TEmulareDB::EmulareNewRecord(TDataSet *d)
{
    // Stand-in: cash-register emulation (TOptObj.CodCasaMarcat, UnlockNrBon/LockNrBon): the user's register option
    // and the register's number lock are not read; a new receipt keeps no register and no number
    using namespace femulare;
    d->Fields(DataBon)->SetAsDateTime(Date());
    d->Fields(Preluat)->SetAsInteger(0);
    d->Fields(IncasareClient)->SetAsInteger(0);
    d->Fields(IDBon)->SetAsLargeInt(GetNextSeqVal("SEQ_EMULARE_BONID"));
    if (d->Fields(CodPers)->AsLargeInt() == 0)
    {
        int64_t op = 0;
        if (!TryStrToInt64(Trim(ReadDefaultValue(g_sUser(), "EMULARE_OPERATOR", "Defaults.Ini")), op))
            op = 0;
        d->Fields(CodPers)->SetAsLargeInt(op != 0 ? op : QLVDB_UserCode);
    }
    d->Fields(UserID)->SetAsLargeInt(QLVDB_UserCode);
    if (ConstantaInt("UserIsAgentBon") == 1 && d->Fields(CodAgent)->AsLargeInt() == 0)
        d->Fields(CodAgent)->SetAsLargeInt(GetAgentFromUserID());
}

void TEmulareDB::Emulare1NewRecord(TDataSet *d)
{
    using namespace femulare1;
    static int64_t cheie = 0;
    d->Fields(CodEmulare1)->SetAsLargeInt(--cheie);
    d->Fields(CodEmulare)->SetAsLargeInt(Emulare->Fields(femulare::CodEmulare)->AsLargeInt());
    d->Fields(TipLivrare)->SetAsInteger(1);
    d->Fields(Cadou)->SetAsInteger(0);
    d->Fields(IndexLocal)->SetAsInteger(++LastIndexLocal);
}

TEmulareDB *ModulBonuri()
{
    return ConstantaInt("EmulTouchScreen") != 0 ? static_cast<TEmulareDB *>(VPosDB) : EmulareDB;
}

void InregistreazaBonuriEmulare()
{
    auto touch = [] { return ConstantaInt("EmulTouchScreen") != 0; };
    TTipDocNou t;
    t.CitesteModul = [touch] { return touch() ? static_cast<TQlvDBModule *>(VPosDB) : EmulareDB; };
    t.ScrieModul = [touch](TQlvDBModule *m)
    {
        if (touch())
            VPosDB = static_cast<TVPosDB *>(m);
        else
            EmulareDB = static_cast<TEmulareDB *>(m);
    };
    t.ClasaModul = [touch](TComponent *o, TConnection *c)
    { return touch() ? TVPosDB::Make(o, c) : TEmulareDB::Make(o, c); };
    // the register model is the module's Tag
    t.Setari = [](TQlvDBModule *m, int32_t TipCasa) { m->SetTag(TipCasa); };
    t.View = [](TQlvDBModule *m, int32_t) { return static_cast<TEmulareDB *>(m)->ViewMare; };
    t.TabelaMaster = [](TQlvDBModule *m) { return static_cast<TQlvDBTable *>(static_cast<TEmulareDB *>(m)->Emulare); };
    t.FormaEditare = [](TComponent *o) -> TComponent * { return new TEmulareFrm(o); };
    RegisterTipDocNouImplicit(-16, std::move(t));
}
