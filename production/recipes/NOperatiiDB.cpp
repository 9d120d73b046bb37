// Technological operations and their classes: tables, views, new-record defaults, the save checks, the materials
// taken into an order line and the operation's name.
#include "production/recipes/NOperatiiDB.h"
#include "production/recipes/OperatiiFrm.h"

#include "documents/DeschideDoc.h"
#include "nomenclatures/CRelatieUM.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

// Builds the data modules of operations and of their classes, and adds two functions that read
// operations straight from the server. SqlView composes the text of the four main operation views
// from run-time state: the unit, the working month, TipLucrare and ClasaOp. Make_Sql_Views stores
// that text during construction and again from OnCustomizeSqlText, which is how later changes of
// state reach a view. A new operation gets its defaults in NOperNewRecord and must pass
// NOperValidatePost to be saved. GetRecordsOper1 replaces the materials of one order line with
// those of an operation.
TOperatiiDB *OperatiiDB = nullptr;
TClaseOpDB *ClaseOpDB = nullptr;

TOperatiiDB::TOperatiiDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("OperatiiDB");
    // Gives 0 both when KConst does not exist yet and when the constant is not found, so the "==
    // 1" tests below read either case as switched off.
    Constanta = [](const String &s) -> int64_t
    {
        if (!KConst)
            return 0;
        TConstObj *c = KConst->GetConstObj(s, true);
        return c ? c->AsInteger() : 0;
    };
    NOper = new TQlvDBMasterTable(this);
    NOper->SetName("NOper");
    NOper->SetTableName("TMP_NOPER");
    NOper->SetPackageName("PKG_OPERATII");
    NOper->UpdateOptions().KeyFields = "CodOp";
    NOper->SetCachedUpdates(true);
    NOper->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    NOper->OnNewRecord = [this](TDataSet *d) { NOperNewRecord(d); };
    NOper->OnValidatePost = [this](TObject *s, bool &c) { NOperValidatePost(s, c); };
    // Runs after a save and resets the server text held under the saved CodOp. The Active test
    // protects FieldByName, which needs an open table.
    NOper->AfterNetPost = [this](TObject *)
    {
        if (NOper->Active())
            ResetTextFromServer("NOPER", NOper->FieldByName("CodOp")->AsLargeInt());
    };

    // The views made here share caption, permission, package and card, and differ in name, columns
    // and edit modes. The SQL text is not set here, so each caller has to supply it.
    const auto view = [this](const char *Nume, std::initializer_list<std::pair<const char *, const char *>> Coloane,
                             TQlvDBEditMode Moduri)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->SetCaption("Operatii tehnologice");
        v->PermissionName = "OPERTEHN";
        v->Package = "PKG_OPERATII";
        v->InfoDecodeTable = "NOPER";
        v->ViewMode = vmQuery;
        v->SetTable(NOper);
        v->SetEditMode(Moduri);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmOperatii(o); });
        for (const auto &[c, t] : Coloane)
            v->Columns.push_back({c, t});
        return v;
    };
    // The lookup set lacks eoDelete, so the two lookup views do not offer deletion.
    const TQlvDBEditMode toate{eoAdd, eoView, eoEdit, eoDelete}, lookup{eoAdd, eoView, eoEdit};
    ViewMare = view("ViewMare",
                    {{"CODEXTERN", "Cod operatie"}, {"DEN_SUBUNIT", "Subunitatea"}, {"DENUMIRE", "Denumire"},
                     {"LocMunca", "Loc de munca"}, {"Marcaauto", "Marca"}, {"Modelauto", "Model"},
                     {"DenTipLucrare", "Tip lucrare"}, {"FACTURABIL", "Facturabil"}, {"DURATA", "Minute"},
                     {"ORE", "Ore"}, {"ACTIV", "Activa"}},
                    toate);
    ViewMic = view("ViewMic",
                   {{"CODEXTERN", "Cod"}, {"DENUMIRE", "Denumire"}, {"LocMunca", "Loc de munca"},
                    {"Marcaauto", "Marca"}, {"Modelauto", "Model"}, {"FACTURABIL", "Facturabil"},
                    {"DURATA", "Minute"}, {"ORE", "Ore"}, {"ACTIV", "Activa"}, {"SERVICIU", "Serviciu"},
                    {"DENTARIF", "Den.Tarif"}},
                   lookup);
    ViewMareQuelvar = view("ViewMareQuelvar",
                           {{"CODEXTERN", "Cod operatie"}, {"DENUMIRE", "Denumire"}, {"DENTARIF", "Den. tarif"},
                            {"ACTIV", "Activa"}, {"DEN_CLASEOP", "Clasa"}},
                           toate);
    ViewMicQuelvar = view("ViewMicQuelvar",
                          {{"CODEXTERN", "Cod"}, {"DENUMIRE", "Denumire"}, {"ACTIV", "Activa"},
                           {"DENTARIF", "Den.Tarif"}},
                          lookup);
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMicQuelvar})
        v->PersistanceEnabled = true;
    // SqlView and Make_Sql_Views recognise ViewMic by comparing pointers, so this loop must come
    // after the members are assigned. The handler captures v by value because the loop variable is
    // gone when it runs.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMareQuelvar, ViewMicQuelvar})
    {
        Make_Sql_Views(v);
        v->OnCustomizeSqlText = [this, v](TObject *) { Make_Sql_Views(v); };
    }
    V_Lista_Oper = view("V_Lista_Oper",
                        {{"CODEXTERN", "Cod operatie"}, {"DENUMIRE", "Denumire"}, {"DENTARIF", "Den. tarif"},
                         {"ACTIV", "Activa"}},
                        toate);
    // The row is chosen by a function on the server, not by a client parameter. PostgreSQL has no
    // packages, so there the function has a flattened name and is selected from as a table. The
    // text does not depend on changing state, so no customize handler is attached.
    V_Lista_Oper->SQL()->SetText(
        "select * from  <owner>.v_operatii\n" +
        (Quelvar_POSTGRES ? String("Where CodOp = (SELECT pkg_globals_GET_RECID_DOC_LISTARE.QUELVAR_RESULT FROM "
                                   "pkg_globals_GET_RECID_DOC_LISTARE(NULL,NULL))")
                          : String("Where CodOp = <OWNER>.PKG_GLOBALS.GET_RECID_DOC_LISTARE")));

    NOper1 = new TQlvDBDetailTable(this);
    NOper1->SetName("NOper1");
    NOper1->SetTableName("TMP_NOper1");
    NOper1->UpdateOptions().KeyFields = "CodOp1";
    NOper1->SetCachedUpdates(true);
    NOper1->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    NOper1->SetMasterTable(NOper);
}

TOperatiiDB::~TOperatiiDB() = default;

TQlvDBModule *TOperatiiDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TOperatiiDB(AOwner, UseSQLConnection);
}

// The cast gives null for a connection of another class, and NVLConnection is then asked with
// null. A result of 0 means no unit is known, and callers treat 0 like unit 1 by testing for more
// than 1.
int64_t TOperatiiDB::Subunitate() const
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    return NVLConnection(c) ? NVLConnection(c)->VS.g_Subunitate : 0;
}

// The text always ends inside a WHERE clause that starts with "1 = 1", so this method and
// Make_Sql_Views can append further conditions with a plain AND. A condition added here must keep
// that form.
String TOperatiiDB::SqlView(TQlvDBDataViewInfo *View) const
{
    // PostgreSQL defines the two-argument Round only for numeric with an integer scale, so both
    // arguments are cast there. On the other server the casts are empty strings.
    const String numeric = Quelvar_POSTGRES ? "::numeric" : "", intreg = Quelvar_POSTGRES ? "::int" : "";
    // The tariff in force is the row with the latest start not after the working month. Year * 12
    // + month makes months comparable across years: December 2023 is 24288 and January 2024 is
    // 24289. With starts at 24280 and 24289 and a working month of 24291, the row of 24289 wins.
    // If no row has started yet, TARIF is null but the operation stays listed. Two rows of one
    // tariff with the same start month would list the operation twice.
    String s = "SELECT OP.CodOp, OP.CodExtern, OP.Denumire, OP.ClasaOp, OP.Tip, OP.Activ, OP.CodServiciu, OP.CODTARIF, "
               "OP.LOCMUNCA CodLoc, "
               "OBJ.Denumire SERVICIU, T.DENUMIRE DENTARIF, T1.TARIF, CLS.DEN_CLASEOP,sub.den_subunit,"
               "LM.Denumire LocMunca, MA.Marca Marcaauto,MO.Model Modelauto,OP.Facturabil, OP.Durata, "
               "Round( (COALESCE( OP.Durata, 0) / 60)" +
               numeric + ", (2)" + intreg +
               ") ORE, TL.Denumire DenTipLucrare "
               "FROM   <owner>.NOPER OP "
               "LEFT JOIN <owner>.NARTOBJ OBJ ON OBJ.CODOBIECT = OP.CODSERVICIU "
               "LEFT JOIN <owner>.TARIFEMAN T ON T.CODTARIF = OP.CODTARIF "
               "LEFT JOIN (SELECT COALESCE( T1.CODTARIF, 0) CODTARIF, COALESCE( TARIF, 0) TARIF "
               "FROM <owner>.TARIFEMAN1 T1 INNER JOIN (SELECT CODTARIF, MAX(ANSTART * 12 + LUNASTART) AnLuna "
               "FROM <owner>.TARIFEMAN1 WHERE ANSTART * 12 + LUNASTART <= (" +
               SQL_AnLunaLucru() +
               ") GROUP BY CODTARIF) TT on T1.CodTarif = TT.CodTarif and T1.ANSTART * 12 + T1.LUNASTART = AnLuna) "
               "T1 ON T1.CODTARIF = T.CODTARIF "
               "LEFT JOIN <owner>.NMARCIAUTO MA ON MA.CodMarciAuto = OP.Marcaauto "
               "LEFT JOIN <owner>.NMODELEAUTO MO ON MO.CodModeleAuto = OP.Modelauto "
               "LEFT JOIN <owner>.LOCMUNCA LM ON LM.CODLOC = OP.LOCMUNCA "
               "LEFT JOIN <owner>.tiplucrarisa TL ON TL.CODTIPLUCRARE = OP.CODTIPLUCRARE "
               "LEFT JOIN <owner>.NCLASEOP CLS ON CLS.CODCLASEOP = OP.CLASAOP "
               "LEFT JOIN <owner>.NSUBUNIT SUB ON SUB.CODSUBUNIT = case when coalesce(OP.SUBUNITATEA,0) = 0 then 1 "
               "else OP.SUBUNITATEA end "
               "WHERE 1 = 1";
    const int64_t sub = Subunitate();
    // For unit 3 the list keeps the operations of unit 3 and those with no unit, stored as 0 or
    // null. Units 0 and 1 see the operations of all units, as does everyone when the constant is
    // not 1.
    if (Constanta && Constanta("OpRetSubunit") == 1 && sub > 1)
        s += "  and (Coalesce(OP.Subunitatea,0) = 0 or OP.Subunitatea = " + IntToStr(sub) + ")";
    // Only ViewMic is narrowed; ViewMicQuelvar also lists inactive operations. The two zeros
    // differ: TipLucrare 0 still filters, keeping the operations with no work type, while ClasaOp
    // 0 means no class filter at all.
    if (View == ViewMic)
    {
        s += " AND OP.Activ = 1 AND COALESCE(OP.CODTIPLUCRARE,0) = " + IntToStr(TipLucrare);
        if (ClasaOp != 0)
            s += " AND OP.CLASAOP = " + IntToStr(ClasaOp);
    }
    return s;
}

// Has to be called again after a change of TipLucrare, ClasaOp or the unit, because the view holds
// finished text with those values written in.
void TOperatiiDB::Make_Sql_Views(TQlvDBDataViewInfo *View)
{
    const String s = SqlView(View);
    View->SQL()->Clear();
    if (View == ViewMic)
    {
        View->SQL()->SetText(s);
        // The key test sits outside the derived table, where the alias OP is no longer visible, so
        // it uses the bare column name. An operation that is inactive or of another work type is
        // not found by its key here.
        View->SQLFilteredByPK()->SetText("select * from (" + s + ") a_PG where CodOp = <pk_code>");
        return;
    }
    // These two texts rely on the WHERE that closes SqlView; without it the appended AND would not
    // parse.
    View->SQLFilteredByPK()->SetText(s + " AND OP.CODOP = <pk_code>");
    View->SQL()->SetText(s + " <and_filter>");
}

// Activ must be 1 for the new operation to show up in ViewMic, which lists active ones only.
void TOperatiiDB::NOperNewRecord(TDataSet *d)
{
    d->FieldByName("Activ")->SetAsInteger(1);
    d->FieldByName("Tip")->SetAsInteger(1);
    d->FieldByName("Facturabil")->SetAsInteger(1);
    // Gives the operation the work type ViewMic is filtered on, so one added from an order appears
    // in the list it was added from.
    if (FromComanda)
        d->FieldByName("CodTipLucrare")->SetAsLargeInt(TipLucrare);
    if (Constanta && Constanta("OpRetSubunit") == 1)
    {
        const int64_t sub = Subunitate();
        // Unit 3 is stored as 3, while units 0 and 1 are both stored as 2. The field is thus never
        // left at 0, the value SqlView shows to all units.
        d->FieldByName("Subunitatea")->SetAsLargeInt(sub > 1 ? sub : 2);
    }
}

// The code is optional, so any number of operations may have none. Otherwise the trimmed code is
// compared without regard to case: typing "ab1 " is refused when another operation has "AB1".
bool TOperatiiDB::CodUnic()
{
    const String cod = Trim(NOper->FieldByName("CodExtern")->AsString());
    if (cod.isEmpty())
        return true;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    // The row's own CodOp is excluded, otherwise saving an existing operation again would find
    // itself as a duplicate. The code goes in as a parameter, so a quote typed in it cannot break
    // the statement.
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NOPER WHERE UPPER(codextern) = UPPER(:cod) AND CodOp <> :codop");
    q.ParamByName("cod").SetAsString(cod);
    q.ParamByName("codop").SetAsLargeInt(NOper->FieldByName("CodOp")->AsLargeInt());
    q.Open();
    return q.Eof() || q.Fields(0)->AsInteger() == 0;
}

// The name is checked first, and the early return avoids both a query and a second message when it
// is missing.
void TOperatiiDB::NOperValidatePost(TObject *, bool &CanPost)
{
    if (!TestAsString(NOper->FieldByName("Denumire"), String(), "Introdu denumirea operatiei !", nullptr))
    {
        CanPost = false;
        return;
    }
    if (!CodUnic())
    {
        qlvdata::ShowMessage("Cod operatie duplicat in baza de date !", String(), qlvdata::TMsgDlgKind::Error);
        CanPost = false;
    }
}

void TOperatiiDB::ShowRecord(int64_t Cod, const String &)
{
    DeschideEditForm(nullptr, Cod, TipDoc);
}

TClaseOpDB::TClaseOpDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ClaseOpDB");
    ClaseOp = new TQlvDBMasterTable(this);
    ClaseOp->SetName("ClaseOp");
    ClaseOp->SetTableName("TMP_NCLASEOP");
    ClaseOp->SetPackageName("PKG_CLASEOP");
    ClaseOp->UpdateOptions().KeyFields = "CODCLASEOP";
    ClaseOp->SetCachedUpdates(true);
    ClaseOp->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Clears CanPost on failure and never sets it to true, so an earlier refusal stands.
    ClaseOp->OnValidatePost = [this](TObject *, bool &CanPost)
    {
        if (!TestAsString(ClaseOp->FieldByName("DEN_CLASEOP"), String(), "Introdu denumire clasa", nullptr))
            CanPost = false;
    };
    const auto view = [this](const char *Nume, bool Mare)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->SetCaption("Clase de operatii tehnologice");
        v->PermissionName = "CLASEOPERTEHN";
        v->Package = "PKG_CLASEOP";
        v->InfoDecodeTable = Quelvar_POSTGRES ? "NCLASEOP" : "V_CLASEOP";
        v->ViewMode = vmQuery;
        v->SetTable(ClaseOp);
        // Only the full list gets explicit edit modes; the lookup view keeps whatever
        // TQlvDBDataViewInfo starts with.
        if (Mare)
            v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmClaseOp(o); });
        v->Columns.push_back({"DEN_CLASEOP", "Denumire"});
        // v is captured by value because the handler keeps a copy of this function long after the
        // constructor has returned.
        const auto text = [v]
        {
            v->SQL()->SetText("select * from <owner>.v_claseop <where_filter>");
            v->SQLFilteredByPK()->SetText("select * from <owner>.v_claseop where CODCLASEOP = <pk_code>");
        };
        text();
        v->OnCustomizeSqlText = [text](TObject *) { text(); };
        return v;
    };
    ViewMare = view("ViewMare", true);
    ViewMic = view("ViewMic", false);
}

TClaseOpDB::~TClaseOpDB() = default;

TQlvDBModule *TClaseOpDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TClaseOpDB(AOwner, UseSQLConnection);
}

namespace
{
// A column of the order's material line by its role, when the table has it.
void Pune(TDataSet *d, const char *Camp, const Variant &Valoare)
{
    // FindField returns null for a missing column where FieldByName would raise, so order tables
    // with fewer columns can be filled by the same code.
    if (TField *f = d->FindField(Camp))
        f->SetValue(Valoare);
}
} // namespace

// Old materials are removed before the operation is read, so an operation without materials leaves
// the order line empty. CmdProdMat must be open, and on return it is still filtered to this
// CodComanda3.
void GetRecordsOper1(TDataSet *CmdProdMat, int64_t CodOperatie, int64_t CodComanda3)
{
    TDataSet *m = CmdProdMat;
    // The filter limits the deletion below: IsEmpty and Delete see only the rows of this order
    // line. Without it the loop would empty the materials of the other lines too.
    m->SetFiltered(false);
    m->SetFilter("CodComanda3 = " + IntToStr(CodComanda3));
    m->SetFiltered(true);
    // Deletes from the end backwards until the filtered set is empty.
    m->Last();
    while (!m->IsEmpty())
        m->Delete();
    // The left joins keep a material whose object, article or unit is not found; its columns then
    // come back null and are read as 0 by the numeric tests below. Both parity gaps and missing
    // dimensions are thus tolerated, with each absent parity counting as 1.
    auto q = qlvtools::OpenSql(
        "SELECT OP1.CODOBIECT,OP1.CANT, OP1.Pret, OP1.CodOp1,NART.D1, NART.D2, NART.D3, "
        "OBJ.CODEXTERN,OBJ.CODINTERN,OBJ.Denumire, NUM1.Den_UM1 AS DEN_UM, NUM1.CODUM1, NART.UM1, NART.RelatieUM1, "
        "COALESCE(NART.ParitateD1,1)*COALESCE(NART.ParitateD2,1)*COALESCE(NART.ParitateD3,1) ParitateDuri "
        "FROM <owner>.NOPER1 OP1 "
        "LEFT JOIN <owner>.NARTOBJ OBJ ON OP1.CodObiect = OBJ.CodObiect "
        "LEFT JOIN <owner>.NART NART ON OBJ.CodArticol = NART.CodArticol "
        "LEFT JOIN <owner>.NUM1 NUM1 ON OP1.UMSEC = NUM1.CodUM1 "
        "WHERE OP1.CODOP = " +
        IntToStr(CodOperatie));
    // Both helpers read the row q stands on at the time of the call, so they follow q->Next().
    const auto v = [&q](const char *c) { return q->FieldByName(c)->Value(); };
    const auto n = [&q](const char *c) { return q->FieldByName(c)->AsFloat(); };
    for (; !q->Eof(); q->Next())
    {
        m->Append();
        for (const char *c : {"Den_Obiect", "Den_Orig"})
            Pune(m, c, v("Denumire"));
        // Must match the active filter, or the new row would drop out of the filtered set once
        // posted.
        Pune(m, "CodComanda3", Variant(CodComanda3));
        Pune(m, "CodProdMat", v("CodOp1"));
        Pune(m, "CodObiect", v("CodObiect"));
        Pune(m, "CodUM1", v("CodUM1"));
        Pune(m, "Den_UM", v("Den_UM"));
        Pune(m, "RelatieUM1", v("RelatieUM1"));
        Pune(m, "UM1", v("UM1"));
        Pune(m, "Paritate", Variant(1.0));
        Pune(m, "Tip", Variant(1));
        for (const char *c : {"CodIntern", "CodInternOrig"})
            Pune(m, c, v("CodIntern"));
        for (const char *c : {"CodExtern", "CodExternOrig"})
            Pune(m, c, v("CodExtern"));
        const double d1 = n("D1"), d2 = n("D2"), d3 = n("D3");
        const int64_t um1 = q->FieldByName("CodUM1")->AsLargeInt();
        const int rel = q->FieldByName("RelatieUM1")->AsInteger();
        // Dimensions are copied only when the material has a secondary unit, a positive relation
        // and at least one dimension above 0. With D1 = 2 and D2 = D3 = 0 all three are written,
        // zeros included; with all three at 0 none is.
        if (um1 > 0 && rel > 0 && (d1 > 0 || d2 > 0 || d3 > 0))
        {
            Pune(m, "D1", Variant(d1));
            Pune(m, "D2", Variant(d2));
            Pune(m, "D3", Variant(d3));
            Pune(m, "TipEchiv", Variant(0));
        }
        const double cant = n("Cant");
        Pune(m, "Pret", v("Pret"));
        Pune(m, "Cant", Variant(cant));
        // Reads the dimensions back from the order line instead of q, so it must follow the block
        // above. When that block was skipped or the column does not exist, it normally gives 0,
        // and the secondary quantity is worked out without dimensions.
        auto linie = [m](const char *c) { TField *f = m->FindField(c); return f ? f->AsFloat() : 0.0; };
        Pune(m, "CantUM1",
             Variant(GetSpecificCantUM1(um1, q->FieldByName("UM1")->AsLargeInt(), false, true, rel, linie("D1"),
                                        linie("D2"), linie("D3"), cant, n("ParitateDuri"))));
        // The needed quantities start equal to Cant: a material with 2.5 on the operation gets 2.5
        // in each, with no multiplication by the quantity ordered.
        for (const char *c : {"Necesar", "NecesarIni", "CCant"})
            Pune(m, c, Variant(cant));
        Pune(m, "CodObiectOrig", v("CodObiect"));
        Pune(m, "PARITATEEchiv", Variant(1));
        Pune(m, "TipLinie", Variant(String("=")));
        // Finishes this row before the next turn of the loop appends another.
        TryToPost(m);
    }
}

// Asks the server on every call, so a caller looping over many lines pays one query per line.
String GetDenOperatie(int64_t CodOp)
{
    auto q = qlvtools::OpenSql("SELECT Denumire FROM <owner>.noper where codop = " + IntToStr(CodOp));
    // An unknown CodOp gives an empty string, not an error.
    return q->Eof() ? String() : q->Fields(0)->AsString();
}
