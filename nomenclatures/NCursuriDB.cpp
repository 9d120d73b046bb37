// Training nomenclatures.
#include "nomenclatures/NCursuriDB.h"
#include "nomenclatures/CursuriFrm.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <memory>

TFormatorDB *FormatorDB = nullptr;
TTemeDB *TemeDB = nullptr;
TCursuriDB *CursuriDB = nullptr;
TFunctiiDB *FunctiiDB = nullptr;

namespace
{
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

TQlvDBMasterTable *Master(TQlvDBModule *m, const char *name, const char *table, const char *key)
{
    auto *t = new TQlvDBMasterTable(m);
    t->SetName(name);
    t->SetTableName(table);
    t->UpdateOptions().KeyFields = key;
    t->SetCachedUpdates(true);
    t->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    return t;
}

TQlvDBDetailTable *Detail(TQlvDBModule *m, TQlvDBMasterTable *master, const char *name, const char *table,
                          const char *key, const char *index = nullptr)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(name);
    t->SetTableName(table);
    t->UpdateOptions().KeyFields = key;
    t->SetCachedUpdates(true);
    t->SetMasterTable(master);
    if (index)
    {
        t->IndexDefs().Add("Ind", index);
        t->SetIndexName("Ind");
    }
    return t;
}

// The browse and lookup views of a nomenclature over its table.
void Views(TQlvDBModule *m, TQlvDBMasterTable *t, const char *caption, const char *sql, const char *key,
           const char *pkg, const char *drept, const char *decode, std::vector<TQlvDBViewColumnDef> mare,
           std::vector<TQlvDBViewColumnDef> mic, TQlvDBDataViewInfo *&vMare, TQlvDBDataViewInfo *&vMic,
           TQlvDBEditFormClass Forma)
{
    for (TQlvDBDataViewInfo **pv : {&vMare, &vMic})
    {
        auto *v = new TQlvDBDataViewInfo(m);
        v->SetName(pv == &vMare ? "ViewMare" : "ViewMic");
        v->SetCaption(caption);
        v->Package = pkg;
        v->PermissionName = drept;
        v->InfoDecodeTable = decode;
        v->ViewMode = vmQuery;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->Columns = pv == &vMare ? mare : mic;
        v->SQL()->SetText(String(sql) + " <where_filter>");
        v->SQLFilteredByPK()->SetText(String(sql) + " where " + key + " = <pk_code>");
        v->SetTable(t);
        v->SetEditClass(Forma);
        *pv = v;
    }
    vMare->Detailed = true;
}

// New lines take the next IndexLocal, counted before the row is inserted (the cursor may not move then).
void NumarLinii(TDataSet *t, bool FaraFiltru)
{
    auto urmator = std::make_shared<int64_t>(1);
    t->BeforeInsert = [urmator, FaraFiltru](TDataSet *d) { *urmator = UrmatorulIndexLocal(d, FaraFiltru); };
    t->OnNewRecord = [urmator](TDataSet *d) { d->FieldByName("IndexLocal")->SetAsLargeInt(*urmator); };
}

void NouCursant(TDataSet *d) { d->FieldByName("Stare")->SetAsInteger(0); }

// Sets the trainee tables' date masks once they are open.
void MastiData(TDataSet *d, std::initializer_list<int> pozitii)
{
    for (int p : pozitii)
        if (p < d->FieldCount())
            d->Fields(p)->SetEditMask("99.99.9999");
}

void Edit(TDataSet *d, bool Adauga)
{
    if (Adauga || d->IsEmpty())
        d->Append();
    else if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
} // namespace

int64_t UrmatorulIndexLocal(TDataSet *Linii, bool FaraFiltru)
{
    if (!Linii->Active())
        return 1;
    const bool filtrat = Linii->Filtered();
    const String filtru = Linii->Filter();
    if (FaraFiltru && filtrat)
        Linii->SetFiltered(false);
    int64_t urmator = 1;
    if (!Linii->IsEmpty())
    {
        TBookmark b = Linii->GetBookmark();
        Linii->Last();
        urmator = Linii->FieldByName("IndexLocal")->AsLargeInt() + 1;
        Linii->GotoBookmark(b);
    }
    if (FaraFiltru && filtrat)
    {
        Linii->SetFilter(filtru);
        Linii->SetFiltered(true);
    }
    return urmator;
}

// ---- trainers --------------------------------------------------------------------------------------------------
TFormatorDB::TFormatorDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("FormatorDB");
    Formatori = Master(this, "Formatori", "TMP_FORMATORI", "CODFORMATOR");
    Formatori->OnValidatePost = [this](TObject *s, bool &c) { FormatoriValidatePost(s, c); };
    Formatori->AfterOpen = [this](TDataSet *d)
    {
        d->Fields(3)->SetEditMask("9999999999");
        d->FieldByName("CODPERS")->OnChange = [this](TField *f) { CodPersChange(f); };
    };
    Views(this, Formatori, "Formatori", "select * from <owner>.FORMATORI", "CODFORMATOR", "PKG_FORMATORI",
          "FORMATORI", "FORMATORI", {{"DEN_FORMATOR", "Nume"}, {"EMAIL", "eMail"}, {"TELEFON", "Telefon"}},
          {{"DEN_FORMATOR", "Nume"}}, ViewMare, ViewMic, [](TComponent *o) -> TComponent * { return new TFrmFormator(o); });
}

TFormatorDB::~TFormatorDB() = default;

TQlvDBModule *TFormatorDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TFormatorDB(AOwner, UseSQLConnection);
}

void TFormatorDB::FormatoriValidatePost(TObject *, bool &CanPost)
{
    CanPost = TestAsString(Formatori->Fields(1), String(), "Introdu nume", nullptr);
}

void TFormatorDB::CodPersChange(TField *f)
{
    const int64_t cod = f->AsLargeInt();
    if (cod <= 0)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("SELECT (Nume||' '||Prenume)" + SQL_Cast_AsVarchar() + " FROM <OWNER>.NPERS WHERE CodPers = " +
                 String::number(cod));
    q.Open();
    if (!q.IsEmpty())
        Formatori->FieldByName("den_formator")->SetAsString(q.Fields(0)->AsString());
}

// ---- themes ----------------------------------------------------------------------------------------------------
TTemeDB::TTemeDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("TemeDB");
    Teme = Master(this, "Teme", "TMP_TEME", "CODTEMA");
    Teme->OnValidatePost = [this](TObject *s, bool &c) { TemeValidatePost(s, c); };
    Teme->OnNewRecord = [this](TDataSet *d)
    {
        if (FromFisa)
            d->FieldByName("CodCurs")->SetAsLargeInt(CodCurs);
    };
    NPersCursY = Detail(this, Teme, "NPersCursY", "TMP_NPERSCURSY", "CODNPERSCURS", "DataPlan");
    NPersCursY->OnNewRecord = &NouCursant;
    NPersCursY->AfterOpen = [](TDataSet *d) { MastiData(d, {5, 7}); };
    Views(this, Teme, "Teme", "select * from <owner>.TEME", "CODTEMA", "PKG_TEME", "TEMECURS", "TEME",
          {{"DEN_TEMA", "Nume tema"}, {"Ore", "Ore"}, {"Pret", "Pret"}}, {{"DEN_TEMA", "Nume tema"}}, ViewMare,
          ViewMic, [](TComponent *o) -> TComponent * { return new TFrmTeme(o); });
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
    ViewMicCustomizeSqlText(ViewMic);
}

TTemeDB::~TTemeDB() = default;

TQlvDBModule *TTemeDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TTemeDB(AOwner, UseSQLConnection);
}

String TTemeDB::SqlViewMic() const
{
    String s = "select T.* from <owner>.TEME T ";
    if (FromFisa)
        s += " inner join (select CodTema from <OWNER>.Cursuri1  where CodCurs = " + String::number(CodCurs) +
             ") C1 on C1.CodTema = T.CodTema";
    return s;
}

void TTemeDB::ViewMicCustomizeSqlText(TObject *)
{
    const String s = SqlViewMic();
    ViewMic->SQL()->SetText(s + " <where_filter>");
    ViewMic->SQLFilteredByPK()->SetText(s + " where T.CODTEMA = <pk_code>");
}

void TTemeDB::TemeValidatePost(TObject *, bool &CanPost)
{
    CanPost = TestAsString(Teme->Fields(1), String(), "Introdu nume tema", nullptr);
}

// ---- courses ---------------------------------------------------------------------------------------------------
TCursuriDB::TCursuriDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("CursuriDB");
    Cursuri = Master(this, "Cursuri", "TMP_CURSURI", "CODCURS");
    Cursuri->OnValidatePost = [this](TObject *s, bool &c) { CursuriValidatePost(s, c); };
    Cursuri1 = Detail(this, Cursuri, "Cursuri1", "TMP_CURSURI1", "CODCURSURI1", "IndexLocal");
    NumarLinii(Cursuri1, true);
    NPersCursX = Detail(this, Cursuri, "NPersCursX", "TMP_NPERSCURSX", "CODNPERSCURS", "Data");
    NPersCursX->OnNewRecord = &NouCursant;
    NPersCursX->AfterOpen = [](TDataSet *d) { MastiData(d, {5}); };
    Views(this, Cursuri, "Cursuri", "select * from <owner>.CURSURI", "CODCURS", "PKG_CURSURI", "CURSURI", "CURSURI",
          {{"DEN_CURS", "Nume curs"}}, {{"DEN_CURS", "Nume curs"}}, ViewMare, ViewMic, [](TComponent *o) -> TComponent * { return new TFrmCursuri(o); });
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
    ViewMicCustomizeSqlText(ViewMic);
}

TCursuriDB::~TCursuriDB() = default;

TQlvDBModule *TCursuriDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TCursuriDB(AOwner, UseSQLConnection);
}

String TCursuriDB::SqlViewMic() const
{
    String s = "select C.* from <owner>.CURSURI C ";
    if (CodTema != 0)
        s += " inner join (select CodCurs from <OWNER>.Cursuri1  where CodTema = " + String::number(CodTema) +
             ") C1 on C1.CodCurs = C.CodCurs";
    return s;
}

void TCursuriDB::ViewMicCustomizeSqlText(TObject *)
{
    const String s = SqlViewMic();
    ViewMic->SQL()->SetText(s + " <where_filter>");
    ViewMic->SQLFilteredByPK()->SetText(s + " where C.CODCURS = <pk_code>");
}

void TCursuriDB::CursuriValidatePost(TObject *, bool &CanPost)
{
    CanPost = TestAsString(Cursuri1->Fields(3), String(), "Nu poti crea un curs nou care sa nu contina teme !",
                           nullptr);
}

bool TCursuriDB::AlegeTema(int64_t Tema, bool Adauga)
{
    if (Tema == 0)
        return false;
    TDataSet *l = Cursuri1;
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    // a theme is listed once per course
    if (l->Active())
    {
        TBookmark b = l->IsEmpty() ? TBookmark() : l->GetBookmark();
        bool exista = false;
        for (l->First(); !l->Eof() && !exista; l->Next())
            exista = l->FieldByName("CodTema")->AsLargeInt() == Tema;
        if (!b.isEmpty())
            l->GotoBookmark(b);
        if (exista)
            return false;
    }
    Edit(l, Adauga);
    l->FieldByName("CodTema")->SetAsLargeInt(Tema);
    l->Post();
    return true;
}

bool TCursuriDB::AlegeCursant(int64_t CodPers, bool Adauga)
{
    if (CodPers == 0)
        return false;
    Edit(NPersCursX, Adauga);
    NPersCursX->Fields(1)->SetAsLargeInt(CodPers);
    NPersCursX->Post();
    return true;
}

// ---- job functions ---------------------------------------------------------------------------------------------
TFunctiiDB::TFunctiiDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("FunctiiDB");
    Functii = Master(this, "Functii", "TMP_FUNCTII", "CODFUNCTIE");
    Functii->OnValidatePost = [this](TObject *s, bool &c) { FunctiiValidatePost(s, c); };
    Functii1 = Detail(this, Functii, "Functii1", "TMP_FUNCTII1", "CODFUNCTII1");
    NumarLinii(Functii1, false);
    Views(this, Functii, "Functii", "select * from <owner>.FUNCTII", "CODFUNCTIE", "PKG_FUNCTII", "FUNCTII",
          "FUNCTII", {{"DENUMIRE", "Denumire functie"}}, {{"DENUMIRE", "Denumire functie"}}, ViewMare, ViewMic, [](TComponent *o) -> TComponent * { return new TFrmFunctii(o); });
}

TFunctiiDB::~TFunctiiDB() = default;

TQlvDBModule *TFunctiiDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TFunctiiDB(AOwner, UseSQLConnection);
}

void TFunctiiDB::FunctiiValidatePost(TObject *, bool &CanPost)
{
    CanPost = TestAsString(Functii->Fields(1), String(), "Introdu denumire", nullptr);
}

bool TFunctiiDB::AlegeCurs(int64_t Curs, bool Adauga)
{
    if (Curs == 0)
        return false;
    TDataSet *l = Functii1;
    const bool nou = Adauga || l->IsEmpty();
    Edit(l, Adauga);
    if (nou)
        l->FieldByName("CodFunctie1")->SetAsLargeInt(-1);
    l->FieldByName("CodCurs")->SetAsLargeInt(Curs);
    return true;
}

bool TFunctiiDB::AlegeTema(int64_t Tema)
{
    if (Tema == 0)
        return false;
    TDataSet *l = Functii1;
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    l->FieldByName("CodTema")->SetAsLargeInt(Tema);
    return true;
}
