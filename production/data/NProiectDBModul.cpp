// The production project data module: its tables, the browse and lookup views, the checks of a save and of a
// deletion, and the labour schedule of a project's nodes.
#include "production/data/NProiectDB.h"
#include "production/data/NProdCompDB.h"
#include "production/data/RetetaCampuri.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "nomenclatures/NUmDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>
#include <cmath>

// Keeps a production project's tables, its list queries and the rules that run around a save or a
// delete. The constructor wires the tables' events to the methods below, and each list asks for
// its SQL text again through an event, so the text follows the module's current state. A save
// posts the pending node edit, checks the tree, settles the default and generic flags and, for a
// project not stored yet, builds the labour lines. That last part has a fixed order: UmpleMan
// creates the lines, RecalculGant places them in time, RecalculDurata writes the total. Rupt and
// NodRupt carry the outcome of the tree checks back to the save.
TProiectDB *ProiectDB = nullptr;

namespace proiect_modul
{
using reteta::Cod;
using reteta::Real;

// Values of the Tip argument of Mesaj, which callers may replace, so they must agree with the
// numbers documented there. The default handler shows a value other than 0, 2 or 3 as a warning.
enum : int32_t
{
    Eroare = 0,
    Avertizare = 1,
    Intrebare = 2,
    Info = 3
};

struct TCol
{
    const char *Camp, *Titlu;
};

// The definition is added only when missing, so reopening a table does not add it twice, and it
// has to exist before the name is selected.
void Index(TDataSet *d, const String &Nume, const String &Campuri)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri);
    d->SetIndexName(Nume);
}

// A cursor of its own over every row of the table.
std::unique_ptr<TMemTable> Cursor(TDataSet *t)
{
    // The clone has its own position, filter and index but works on the same rows. The schedule
    // depends on this: a start written through one cursor is read back through another.
    auto c = std::make_unique<TMemTable>(nullptr);
    c->CloneCursor(*t, true);
    c->SetCachedUpdates(true);
    return c;
}

void Scrie(TDataSet *d, const char *c, double v)
{
    d->Edit();
    d->FieldByName(c)->SetAsFloat(v);
    d->Post();
}

// Nulls read as 0, which makes a project with a null activ appear as Inactiv = 1, because the flag
// is inverted. The text ends in a comma, so another column must follow it in the select list.
const char *const Flaguri = "COALESCE(P.Implicit, 0) as Implicit, 1 - COALESCE(P.activ, 0) Inactiv, "
                            "COALESCE(P.Finalizat, 0) Finalizat, COALESCE(P.Blocat, 0) Blocat, COALESCE(P.Generic, 0) "
                            "Generic, ";
} // namespace proiect_modul
using namespace proiect_modul;

TQlvDBModule *TProiectDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TProiectDB(AOwner, UseSQLConnection);
}

TProiectDB::TProiectDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ProiectDB");
    SetTag(TipDoc);
    Proiect = new TQlvDBMasterTable(this);
    Proiect->SetName("Proiect");
    Proiect->SetTableName("TMP_PROIECT");
    Proiect->SetPackageName("PKG_PROIECT");
    Proiect->UpdateOptions().KeyFields = "CodProiect";
    Proiect->SetCachedUpdates(true);
    Proiect->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Proiect->SetAutoNumbering(false);
    // Detail tables differ only in name, server table and key. Like the master they cache their
    // updates, so the save checks can still rewrite nodes and labour lines in memory.
    const auto detaliu = [this](const char *nume, const char *tabela, const char *cheie)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(nume);
        t->SetTableName(tabela);
        t->UpdateOptions().KeyFields = cheie;
        t->SetCachedUpdates(true);
        t->SetMasterTable(Proiect);
        return t;
    };
    ProiectNod = detaliu("ProiectNod", "TMP_PROIECTNOD", "CODPROIECTNOD");
    ProiectMan = detaliu("ProiectMan", "TMP_PROIECTMAN", "CODPROIECTMAN");
    ProiectGrid = detaliu("ProiectGrid", "TMP_PROIECTGRID", "CODPROIECTGRID");
    PROIECTEXT = detaliu("PROIECTEXT", "TMP_PROIECTEXT", "CODPROIECTEXT");

    Proiect->AfterOpen = [](TDataSet *d)
    {
        if (TField *f = d->FindField("DataProiect"))
            f->SetEditMask("99.99.9999");
    };
    Proiect->OnNewRecord = [this](TDataSet *d) { ProiectNewRecord(d); };
    // the root node goes in once the project is in insert mode, which its detail rows need
    Proiect->AfterNetAppend = [this](TObject *)
    {
        // Without a current article object there is nothing to build, and the project starts with
        // an empty node table. A finalized project in that state is refused at save.
        if (CodObiect <= 0)
            return;
        // The unit of measure belongs to the article, not to the object, hence two lookups: object
        // to article, then article to unit.
        const int64_t articol = GetValInt(CodObiect, "CODOBIECT", "CODARTICOL", "NARTOBJ");
        const int64_t um = GetValInt(articol, "CODARTICOL", "CODUM", "NART");
        ProiectNod->Append();
        // Parent 0 marks the root throughout this module: the views join on it, GetNivel stops at
        // it and the save looks the root up by it.
        ProiectNod->FieldByName("NodOriginal")->SetAsLargeInt(0);
        ProiectNod->FieldByName("CodObiect")->SetAsLargeInt(Cod(Proiect, "CodObiectProd"));
        ProiectNod->FieldByName("Denumire")->SetAsString(Proiect->FieldByName("Den_Obiect")->AsString());
        ProiectNod->FieldByName("DenUM")->SetAsString(GetDenUMPrincipala(um));
        ProiectNod->FieldByName("Pozitie")->SetAsInteger(0);
        ProiectNod->FieldByName("Nivel")->SetAsInteger(0);
        ProiectNod->FieldByName("Decalaj")->SetAsInteger(3);
        // ConditieGeneric demands a recipe on nodes of Tip below 3, so the root counts as one that
        // must have a recipe before the project can become generic.
        ProiectNod->FieldByName("Tip")->SetAsInteger(1);
        ProiectNod->Post();
    };
    Proiect->OnValidatePost = [this](TObject *s, bool &ok) { ProiectValidatePost(s, ok); };
    Proiect->BeforeNetDelete = [this](TObject *) { ProiectBeforeNetDelete(); };
    PROIECTEXT->OnNewRecord = [this](TDataSet *d)
    {
        // Field 1 of the extension table holds the project key. GetColoaneExtensie relies on the
        // same layout when it starts its column list at field 2.
        if (d->FieldCount() > 1)
            d->Fields(1)->SetAsLargeInt(Cod(Proiect, "CodProiect"));
    };
    // The index name is cleared before opening and selected again in AfterOpen, where the
    // definition is added if it is missing.
    ProiectMan->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    ProiectMan->AfterOpen = [this](TDataSet *d)
    {
        Index(d, "Simbol", "Simbol");
        // The clone keeps the calculation order while the table itself stays sorted by Simbol.
        // RecalculGant walks this clone.
        Index(ProiectMan->Clone(), "Ordine", "Ordine");
    };

    Constanta = [](const String &s) -> int64_t
    {
        // Without session constants every symbol reads as 0, which leaves the optional view
        // conditions and the extension columns switched off.
        if (!KConst)
            return 0;
        TConstObj *c = KConst->GetConstObj(s, true);
        return c ? c->AsInteger() : 0;
    };
    Mesaj = [](const String &m, int32_t tip, const String &titlu) -> int32_t
    {
        using qlvdata::TMsgDlgKind;
        const TMsgDlgKind k = tip == Eroare      ? TMsgDlgKind::Error
                              : tip == Intrebare ? TMsgDlgKind::Confirmation
                              : tip == Info      ? TMsgDlgKind::Information
                                                 : TMsgDlgKind::Warning;
        return qlvdata::ShowMessage(m, titlu, k);
    };

    // ---- views
    const auto view = [this](const String &name, const String &titlu, std::initializer_list<TCol> coloane)
    {
        // The name given here is more than a label: SqlView chooses the query text by it and View
        // finds the object by it.
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(titlu);
        v->Package = "PKG_PROIECT";
        v->PermissionName = "PRODUSE";
        v->ViewMode = vmQuery;
        v->SetTable(Proiect);
        for (const TCol &c : coloane)
        {
            TQlvDBViewColumnDef d;
            d.FieldName = c.Camp;
            d.Title = c.Titlu;
            v->Columns.push_back(d);
        }
        FViews[name] = v;
        return v;
    };
    ViewMare = view("ViewMare", "Proiecte productie",
                    {{"VERSIUNE", "Versiune"}, {"CODEXTERNOBJ", "Cod extern articol"}, {"DENUMIRE", "Articol"},
                     {"DATAPROIECT", "Data"}, {"INACTIV", "Inactiv"}, {"FINALIZAT", "Finalizat"},
                     {"BLOCAT", "Blocat"}, {"GENERIC", "Generic"}, {"IMPLICIT", "Implicit"},
                     {"CODEXTERN", "Cod extern"}});
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->Detailed = true;
    ViewMare->SQLFiltered = true;
    ViewMic = view("ViewMic", "Proiecte produse complexe",
                   {{"versiune", "Versiune"}, {"Denumire", "Articol"}, {"DATAPROIECT", "Data"},
                    {"INACTIV", "Inactiv"}, {"Den_um", "UM"}});
    ViewMicA = view("ViewMicA", "Proiecte produse complexe",
                    {{"versiune", "Versiune"}, {"Denumire", "Articol"}, {"DATAPROIECT", "Data"},
                     {"INACTIV", "Inactiv"}, {"Atribut1", "Atribut 1"}, {"Atribut2", "Atribut 2"},
                     {"Atribut3", "Atribut 3"}, {"Atribut4", "Atribut 4"}, {"Atribut5", "Atribut 5"},
                     {"Atribut6", "Atribut 6"}});
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMicA})
    {
        v->GetViewClosed = true;
        v->DecodeFromServerObj = true;
        v->PersistanceEnabled = true;
    }
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMicA})
    {
        // The text is rebuilt whenever the view asks for it, so a changed CodObiect or firm
        // constant takes effect without recreating the view.
        v->OnCustomizeSqlText = [this](TObject *s)
        {
            if (auto *x = dynamic_cast<TQlvDBDataViewInfo *>(s))
                Make_Sql_Views(x);
        };
        v->OnDrawACell = [this](TObject *s, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        { ViewMareDrawACell(s, c); };
    }
    V_LISTA_PROIECT = view("V_LISTA_PROIECT", "Proiecte produse complexe", {{"CodProiect", "CodProiect"}});
    // This list has a fixed text and is not in the loop above, so neither CodObiect nor the firm
    // constants change its query through SqlView. The link to Proiect made by the helper is taken
    // off again.
    V_LISTA_PROIECT->SetTable(nullptr);
    V_LISTA_PROIECT->SQL()->SetText("select * from <owner>.v_lista_proiect");

    // ---- creation
    TQlvSQLConnection *c = Conexiune();
    // Looking for the extension table needs a live connection. A module created without one works
    // with the standard columns only.
    if (c && c->Connected())
    {
        try
        {
            if (Constanta("ViewMareProiecteExt") == 1 && ExistaTabela("PROIECTEXT", c))
            {
                FCuExtensie = true;
                ColoaneExtensie = GetColoaneExtensie();
                // The prefix must match the aliases made in GetColoaneExtensie, otherwise the
                // configured columns would not find their fields in the query result.
                ViewMare->OnAddConfigColumns = [](TObject *s)
                { AddColConfigInView(dynamic_cast<TComponent *>(s), "PROIECTEXT", "PROJEXT_"); };
            }
            TStringList tipuri;
            tipuri.Add(IntToStr(TipDoc));
            checkStructExtensieForTipDocs(&tipuri, c);
        }
        catch (const Exception &)
        {
            // a firm without the extension structure works without user columns
            qlvdata::TraceIgnoredError("checkStructExtensieForTipDocs 507");
        }
    }
}

TProiectDB::~TProiectDB()
{
    // Cleared only when it points to this instance, so destroying a second module leaves the
    // pointer to the first one intact.
    if (ProiectDB == this)
        ProiectDB = nullptr;
}

TQlvSQLConnection *TProiectDB::Conexiune() const
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // A module made on another kind of connection, or on none, falls back to the session's main
    // connection.
    return c ? c : Qlv32_MainSQLConnection;
}

TQlvDBDataViewInfo *TProiectDB::View(const String &Name) const
{
    const auto it = FViews.find(Name);
    return it == FViews.end() ? nullptr : it->second;
}

String TProiectDB::GetColoaneExtensie()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune());
    // The condition is false for every row, so the query brings back the column structure and no
    // data.
    q.SetSQLText("SELECT * FROM <OWNER>.PROIECTEXT WHERE 1=0");
    q.Open();
    String r;
    // Each user column X becomes ", PREXT.X AS PROJEXT_X". The leading comma lets the result be
    // appended straight after the last fixed column, and a table with only the two key columns
    // gives an empty string.
    if (q.FieldCount() > 2)
        for (int i = 2; i < q.FieldCount(); ++i)
            r += ", PREXT." + q.Fields(i)->FieldName() + " AS PROJEXT_" + q.Fields(i)->FieldName();
    return r;
}

// ---- views

String TProiectDB::Conditii()
{
    String s;
    // Each condition starts with "and", so the result can only be appended to a WHERE that already
    // has a term. With the value 2 only active projects are listed.
    if (Constanta("ProiInactive") == 2)
        s += " and COALESCE(P.Activ,0) = 1 ";
    const TQlvSQLConnection *c = Conexiune();
    const int64_t subunit = c ? c->VS.g_Subunitate : 0;
    // Keeps projects whose root recipe is tied to at least one store of the current subunit;
    // subunits 0 and 1 see everything. The condition reads the alias pc, so a query that uses it
    // must join the recipe under that name.
    if (Constanta("OpRetSubunit") == 1 && subunit > 1)
        s += " and exists (select pg.codprodgest from <owner>.prodgest pg inner join <owner>.ngest g on g.codgest = "
             "pg.codgest where pg.codprodcomp = pc.codprodcomp and g.codsubunit = " +
             IntToStr(subunit) + ")";
    return s;
}

// A name other than ViewMare or ViewMicA gets the ViewMic text, so a new view with its own query
// needs a branch here.
String TProiectDB::SqlView(const String &Nume)
{
    const String comune = "SELECT P.CodProiect, Obj.Denumire, P.CodVersiune, P.Versiune, P.DataProiect, ";
    const String coada = "P.Procesare, P.CodObiectProd";
    if (Nume == "ViewMare")
    {
        // The inner joins leave out a project without a root node or whose root has no stored
        // recipe. The joins return one row per matching root, so a project with two such roots
        // would appear twice.
        String s = comune + "OBJ.CodExtern CodExternObj, " + Flaguri + coada + ", P.CodExtern, P.CodUtilizare" +
                   ColoaneExtensie +
                   " FROM <owner>.PROIECT P INNER JOIN <owner>.ProiectNod N0 on P.CODPROIECT = N0.CODPROIECT and "
                   "coalesce(N0.nodoriginal,0) = 0 INNER JOIN <owner>.Prodcomp PC on PC.CODPRODCOMP = N0.CODRETETA "
                   "LEFT JOIN <owner>.NArtObj OBJ on P.CODOBIECTPROD = OBJ.CODOBIECT ";
        // The PREXT alias must be joined whenever ColoaneExtensie has columns; both are set up
        // together in the constructor.
        if (FCuExtensie)
            s += " LEFT JOIN <OWNER>.PROIECTEXT PREXT ON PREXT.CODPROIECT = P.CODPROIECT ";
        // The query is wrapped so that a filter added outside can use the output names, calculated
        // flags included, instead of the table aliases.
        return "select * from (" + s + " WHERE COALESCE(p.ascuns,0) = 0" + Conditii() + ") a_PG";
    }
    const bool cuAtribute = Nume == "ViewMicA";
    String s = comune + Flaguri + coada + ", num.den_um, pn.cant, pc.pret, ";
    s += cuAtribute ? "P.Obs1 Atribut1, P.Obs2 Atribut2, P.Obs3 Atribut3, P.Obs4 Atribut4, P.Obs5 Atribut5, P.Obs6 "
                      "Atribut6, pc.identificator, P.CodUtilizare"
                    : "pc.codprodcomp codreteta, P.CodUtilizare";
    // Left joins keep a project in the lookup even when its article, unit, root or recipe is
    // missing; the columns concerned are then null. The root condition sits in the join, since in
    // the WHERE it would drop projects without nodes unless nulls were accounted for.
    s += " FROM <owner>.PROIECT P LEFT JOIN <owner>.NArtObj OBJ ON P.CODOBIECTPROD = OBJ.CODOBIECT LEFT JOIN "
         "<owner>.nart nart ON nart.codarticol = OBJ.codarticol LEFT JOIN <owner>.num num ON num.codum = nart.codum "
         "LEFT JOIN <owner>.ProiectNod PN ON PN.CODPROIECT = P.CODPROIECT and COALESCE(PN.NODORIGINAL,0) = 0 LEFT "
         "JOIN <owner>.Prodcomp pc ON pc.codprodcomp = PN.CODRETETA WHERE ";
    s += cuAtribute ? "COALESCE(P.Finalizat, 0) = 1 and COALESCE(p.ascuns,0) = 0"
                    : "(COALESCE(P.Finalizat, 0) = 1 or P.CodProiect = 0) and COALESCE(p.ascuns,0) = 0";
    s += Conditii();
    if (CodObiect > 0)
    {
        // A project of the generic article also serves the concrete one. For object 25 with
        // generic 7 the condition becomes "(p.codobiectprod = 25 OR (P.CodObiectProd = 7))", and
        // the outer parentheses keep the earlier conditions valid for both.
        s += "   and (p.codobiectprod = " + IntToStr(CodObiect);
        const int64_t generic = NProdCompDB::GetCodObiectGeneric(CodObiect);
        if (generic > 0 && generic != CodObiect)
            s += " OR (P.CodObiectProd = " + IntToStr(generic) + ")";
        s += ")";
    }
    // AND binds tighter than OR, so this last term stands apart from all the conditions before it:
    // the row with key 0 stays in the lookup whatever the object, subunit or activity filter.
    return "select * from (" + s + " or (P.CodProiect = 0) ) a_PG" + (cuAtribute ? "  " : "");
}

void TProiectDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    const String s = SqlView(V->Name());
    V->SQL()->Clear();
    if (V == ViewMare)
    {
        // Only the browse list carries the filter placeholder. Its single-row text adds WHERE
        // directly, because SqlView already returns a wrapped query without an outer condition.
        V->SQL()->SetText(s + " <where_filter>");
        V->SQLFilteredByPK()->SetText(s + " WHERE CodProiect = <pk_code>");
        return;
    }
    V->SQL()->SetText(s);
    V->SQLFilteredByPK()->SetText("select * from (" + s + ") b_PG WHERE CodProiect = <pk_code>");
}

// The first matching state wins: unfinished, inactive, generic, default. A generic project that is
// unfinished therefore shows as unfinished, and default only changes the font of a generic row. An
// ordinary finished, active project gets a black font and no background.
TProiectDB::TCulori TProiectDB::CuloriRand(TDataSet *d)
{
    TCulori c;
    c.Scris = true;
    c.Font = clBlack;
    if (Cod(d, "Finalizat") == 0)
    {
        c.Fundal = true;
        c.Fond = clBlack;
        c.Font = RGB(192, 192, 192);
    }
    else if (Cod(d, "INACTIV") == 1)
    {
        c.Fundal = true;
        c.Fond = clBlack;
        c.Font = clWhite;
    }
    else if (Cod(d, "Generic") == 1)
    {
        c.Fundal = true;
        c.Fond = RGB(129, 172, 177);
        if (Cod(d, "Implicit") == 1)
            c.Font = clWhite;
    }
    else if (Cod(d, "Implicit") == 1)
    {
        c.Fundal = true;
        c.Fond = RGB(157, 191, 185);
        c.Font = clWhite;
    }
    return c;
}

void TProiectDB::ViewMareDrawACell(TObject *Sender, TCanvas *Canvas)
{
    TDataSet *d = dynamic_cast<TDataSet *>(Sender);
    // The event may come from the dataset or from the grid showing it; both lead to the dataset
    // whose current row decides the colours.
    if (!d)
        if (auto *g = dynamic_cast<TCustomDBGrid *>(Sender); g && g->DataSource())
            d = g->DataSource()->DataSet();
    if (!d || !Canvas || !d->Active() || d->IsEmpty())
        return;
    const TCulori c = CuloriRand(d);
    if (c.Scris)
        Canvas->Font()->SetColor(TColor(c.Font));
    if (c.Fundal)
        Canvas->Brush()->SetColor(TColor(c.Fond));
}

// ---- new project

void TProiectDB::ProiectNewRecord(TDataSet *d)
{
    // A flag missing from the opened table is skipped instead of stopping the new record.
    const auto intreg = [d](const char *c, int v)
    {
        if (TField *f = d->FindField(c))
            f->SetAsInteger(v);
    };
    intreg("Procesare", 1);
    intreg("Blocat", 0);
    // the flag between Blocat and Generic: both of its candidates start cleared
    intreg("Invizibila", 0);
    intreg("Ascuns", 0);
    intreg("Activ", 1);
    // New projects start as finalized, so the full field checks of ProiectValidatePost apply to
    // them unless the flag is cleared before saving.
    intreg("Finalizat", 1);
    intreg("Generic", 0);
    if (CodObiect > 0)
    {
        d->FieldByName("Den_Obiect")->SetAsString(GetDenumire(CodObiect, "CODOBIECT", "DENUMIRE", "NARTOBJ"));
        d->FieldByName("CodObiectProd")->SetAsLargeInt(CodObiect);
    }
}

// ---- the save

void TProiectDB::ValideazaProiectNod()
{
    Rupt = false;
    bool faraNivel = false;
    NodRupt = String();
    // Parents are looked up with a separate cursor, because a Locate on ProiectNod itself would
    // lose the position of the walk.
    auto c = Cursor(ProiectNod);
    for (ProiectNod->First(); !ProiectNod->Eof();)
    {
        const int64_t parinte = Cod(ProiectNod, "NodOriginal");
        if (parinte != 0 && !c->Locate("CodProiectNod", Variant(static_cast<long long>(parinte))))
        {
            // The walk stops at the first node whose parent is missing. That node is removed from
            // the table and its name kept for the message, and the save is refused.
            Rupt = true;
            NodRupt = ProiectNod->FieldByName("DENUMIRE")->AsString();
            ProiectNod->Delete();
            break;
        }
        // The root has level 0 as well, so a sound tree containing its root gets its levels
        // computed again here.
        if (Cod(ProiectNod, "Nivel") == 0)
            faraNivel = true;
        if (ProiectNod->FieldByName("Pozitie")->IsNull())
        {
            // The position feeds the Ordine value in UmpleMan and the sibling order in the
            // schedule, so it is stored as a definite 0.
            ProiectNod->Edit();
            ProiectNod->FieldByName("Pozitie")->SetAsInteger(0);
            ProiectNod->Post();
        }
        ProiectNod->Next();
    }
    if (faraNivel && !Rupt)
        ProceseazaNivel();
}

// Two cursors are needed: one walks the nodes while the other is filtered to the children of the
// current node. An empty table passes, which is why the save first makes sure that a root exists.
bool TProiectDB::ConditieGeneric()
{
    auto c = Cursor(ProiectNod);
    auto copii = Cursor(ProiectNod);
    for (c->First(); !c->Eof(); c->Next())
    {
        const int64_t r = Cod(c.get(), "CodReteta");
        if (Cod(c.get(), "Tip") < 3 && r == 0)
            return false;
        if (r > 0)
        {
            if (!NProdCompDB::IsRetetaGenerica(r))
                return false;
            copii->SetFilter("NodOriginal = " + IntToStr(Cod(c.get(), "CodProiectNod")));
            copii->SetFiltered(true);
            const bool are = !copii->IsEmpty();
            copii->SetFiltered(false);
            if (!are)
                return false;
        }
    }
    return true;
}

bool TProiectDB::TryToUpdateImplicit(int64_t aCodProiect, int32_t aImplicit)
{
    // Parameter 0 is the function's result, 1 the project and 2 the new flag. A server error and a
    // refusal both come back as false, so the caller handles them alike.
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Conexiune());
        sp.SetProcName("PKG_PROIECT.UPDATEIMPLICIT");
        sp.Params()[1].SetAsFMTBCD(TBcd(aCodProiect));
        sp.Params()[2].SetAsFMTBCD(TBcd(aImplicit));
        sp.ExecProc();
        return sp.Params()[0].AsBoolean();
    }
    catch (const Exception &)
    {
        // the save asks what to do instead
        qlvdata::TraceIgnoredError("PKG_PROIECT.UPDATEIMPLICIT");
        return false;
    }
}

// Refusals set CanPost to false after telling the user why. The order matters: the labour lines
// are built last, from a tree that has been checked and after every question has been answered.
void TProiectDB::ProiectValidatePost(TObject *, bool &CanPost)
{
    TDataSet *h = Proiect;
    // A node still being edited would be invisible to the cursors used by the checks, so it is
    // posted first.
    reteta::PosteazaDacaEditeaza(ProiectNod);
    // An unfinished project may be stored without version, date, article or nodes, but the tree
    // check further down applies to it too.
    if (Cod(h, "Finalizat") == 1)
    {
        if (!TestAsString(h->FieldByName("Versiune"), String(), "Descrie versiunea", nullptr) ||
            !TestAsDateTime(h->FieldByName("DataProiect"), 0, "Introdu data !", nullptr) ||
            !TestAsInteger(h->FieldByName("CodObiectProd"), 0, "Introdu articol", nullptr))
        {
            CanPost = false;
            return;
        }
        if (ProiectNod->IsEmpty())
        {
            Mesaj("Nu ai introdus reteta.", Eroare, String());
            CanPost = false;
            return;
        }
    }
    ValideazaProiectNod();
    if (Rupt)
    {
        Mesaj(Format("Tabela ProiectNod este incoerenta !## Nod: %s #", {NodRupt}), Eroare, "Belea mare!");
        CanPost = false;
        return;
    }
    const int64_t cod = Cod(h, "CodProiect"), produs = Cod(h, "CodObiectProd");
    if (Cod(h, "Implicit") > 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conexiune());
        // Looks for another active default project of the same article, newest first, leaving out
        // the project being saved.
        q.SetSQLText("SELECT CODPROIECT FROM <owner>.PROIECT WHERE IMPLICIT = 1 AND ACTIV = 1 AND CODOBIECTPROD = " +
                     IntToStr(produs) + " AND CodProiect <> " + IntToStr(cod) + " ORDER BY DATAPROIECT DESC ");
        q.Open();
        const int64_t alt = q.IsEmpty() ? 0 : Cod(&q, "CODPROIECT");
        if (alt != 0)
        {
            // Three outcomes: the user gives up and the save stops; the older project loses its
            // default flag and its row in the list is refreshed; or the server refuses, and this
            // project is saved without the flag or not at all.
            if (Mesaj("Exista alt proiect implicita pentru acelasi articol !##Continui salvarea ca proiect implicit ?",
                      Intrebare, String()) != mrYes)
                CanPost = false;
            else if (TryToUpdateImplicit(alt, 0))
            {
                if (auto *v = dynamic_cast<TQlvDBDataViewProps *>(Proiect->CurrentView()))
                    v->RefreshCrtRecord(alt, false);
            }
            else if (Mesaj("Proiectul implicit anterioar nu poate fi editat ## Salvez proiectul actual fara implicit ?",
                           Intrebare, String()) == mrYes)
                h->FieldByName("Implicit")->SetAsInteger(0);
            else
                CanPost = false;
            if (!CanPost)
                return;
        }
    }
    // The question appears only when the article has no stored generic project. The tests run from
    // the root's recipe to the whole tree and the user is asked last, so nobody is offered a flag
    // the project does not qualify for.
    if (!ExistaProiectGeneric(produs))
    {
        auto c = Cursor(ProiectNod);
        if (c->Locate("NodOriginal", Variant(0LL)) && NProdCompDB::IsRetetaGenerica(Cod(c.get(), "CodReteta")) &&
            ConditieGeneric() &&
            Mesaj("Proiectul curent indeplineste conditia de generic ## Salvez ca generic ?", Intrebare, String()) ==
                mrYes)
            h->FieldByName("Generic")->SetAsInteger(1);
    }
    // A key below 1 means the project has not been stored yet. Later saves leave the existing
    // labour lines and their schedule alone.
    if (cod < 1)
    {
        UmpleMan();
        // UmpleMan computes the levels again and may find the tree broken, so the flag is tested
        // before anything is scheduled.
        if (Rupt)
        {
            Mesaj(Format("Tabela ProiectNod este incoerenta !## Nod: %s #", {NodRupt}), Eroare, "Belea mare!");
            CanPost = false;
            return;
        }
        RecalculGant();
        RecalculDurata();
    }
}

// ---- deletion

void TProiectDB::ProiectBeforeNetDelete()
{
    // Deletion can start from a list while another project, or none, is loaded, so the current row
    // of the list takes precedence over the loaded record.
    TDataSet *v = Proiect->CurrentViewDataset();
    TDataSet *r = v && v->Active() && !v->IsEmpty() ? v : static_cast<TDataSet *>(Proiect);
    const int64_t cod = Cod(r, "CodProiect");
    // a list showing only keys leaves the functional project to the loaded row
    const int64_t utilizare = Cod(r->FindField("CodUtilizare") ? r : static_cast<TDataSet *>(Proiect), "CodUtilizare");
    const auto numar = [this](const String &sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conexiune());
        q.SetSQLText(sql);
        q.Open();
        return q.IsEmpty() || q.Fields(0)->IsNull() ? 0.0 : q.Fields(0)->AsFloat();
    };
    if (numar("SELECT count(*) NR FROM <owner>.COMANDA1 WHERE CodPROIECT = " + IntToStr(cod)) > 0)
    {
        Mesaj("Proiectul este folosit intr-o comanda !# Stergere imposibila !", Eroare, String());
        // Abort raises a silent exception that stops the deletion, so the message has to be shown
        // before it.
        Abort();
    }
    if (utilizare != 0)
    {
        // The functional project behind this one is checked too: one order, delivery or offer line
        // using it is enough to keep the current project.
        const String u = IntToStr(utilizare);
        if (numar("SELECT count(*) FROM (SELECT CodPROIECT FROM <owner>.COMANDA1 WHERE CodPROIECT = " + u +
                  " union all SELECT CodPROIECT FROM <owner>.LIVR1 WHERE CodPROIECT = " + u +
                  " union all SELECT CodPROIECT FROM <owner>.OFERTA1 WHERE CodPROIECT = " + u + ") A_PG") > 0)
        {
            Mesaj("Proiectul curent nu se poate sterge #pentru ca este asociat unui proiect functional !``", Eroare,
                  String());
            Abort();
        }
    }
}

// Runs on the session's main connection and sees stored projects only, so a flag set in the
// project being edited does not count until it is saved.
bool ExistaProiectGeneric(int64_t CodObiect)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("select codproiect from <owner>.proiect where generic = 1 and codobiectprod = " +
                 IntToStr(CodObiect));
    q.Open();
    return !q.IsEmpty();
}

// ---- schedule

int32_t TProiectDB::GetNivel(TMemTable *Noduri, int64_t CodNod)
{
    int32_t n = 0;
    if (!Noduri->Locate("CodProiectNod", Variant(static_cast<long long>(CodNod))))
        return 0;
    // Two nodes that are each other's parent give a limit of 2; the third step exceeds it and
    // marks the tree as broken. In a sound tree of N nodes the longest climb is N - 1 steps, so
    // the limit is never reached.
    const int32_t maxim = Noduri->RecordCount();
    for (int64_t parinte = Cod(Noduri, "NodOriginal"); parinte != 0; parinte = Cod(Noduri, "NodOriginal"))
    {
        ++n;
        // a chain longer than the tree has nodes goes round in a circle
        if (n > maxim || !Noduri->Locate("CodProiectNod", Variant(static_cast<long long>(parinte))))
        {
            Rupt = true;
            break;
        }
    }
    return n;
}

void TProiectDB::ProceseazaNivel()
{
    Rupt = false;
    auto c = Cursor(ProiectNod);
    // A filter on the node table would leave hidden nodes with their old level.
    if (ProiectNod->Filtered())
        ProiectNod->SetFiltered(false);
    for (ProiectNod->First(); !ProiectNod->Eof(); ProiectNod->Next())
    {
        const int32_t n = GetNivel(c.get(), Cod(ProiectNod, "CodProiectNod"));
        ProiectNod->Edit();
        ProiectNod->FieldByName("Nivel")->SetAsInteger(n);
        ProiectNod->Post();
    }
}

// Levels come first because the order number is derived from them. Nodes without a recipe get no
// labour line, so in the schedule a recipe made only from materials counts as having no children.
void TProiectDB::UmpleMan()
{
    ProceseazaNivel();
    auto c = Cursor(ProiectNod);
    int64_t adancime = 0;
    for (c->First(); !c->Eof(); c->Next())
        adancime = std::max(adancime, Cod(c.get(), "Nivel"));
    SkipManChange = true;
    // Shared by the normal and the failing exit, so that an exception cannot leave the project
    // window ignoring changes.
    const auto gata = [this]
    {
        SkipManChange = false;
        if (ProiectMan->Active())
            Index(ProiectMan, "Simbol", "Simbol");
    };
    try
    {
        for (c->First(); !c->Eof(); c->Next())
        {
            const int64_t r = Cod(c.get(), "CodReteta");
            if (r <= 0)
                continue;
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Conexiune());
            q.SetSQLText("select Cant, Durata from <owner>.prodcomp where codprodcomp = " + IntToStr(r));
            q.Open();
            // a recipe no longer stored gives a line without duration
            const double lot = q.IsEmpty() ? 0 : Real(&q, "CANT"), durata = q.IsEmpty() ? 0 : Real(&q, "DURATA");
            // The lot divides the duration below, so a stored recipe with lot 0 stops the save
            // with its number in the message.
            if (!q.IsEmpty() && lot == 0)
                throw Exception("Lot optim zero in reteta " + IntToStr(r) + " !");
            const double cant = Real(c.get(), "Cant");
            ProiectMan->Append();
            for (const char *k : {"CODPROIECTNOD", "CODPROIECT", "NODORIGINAL", "POZITIE", "CODRETETA"})
                ProiectMan->FieldByName(k)->SetAsLargeInt(Cod(c.get(), k));
            ProiectMan->FieldByName("DEN_OBIECT")->SetAsString(c->FieldByName("Denumire")->AsString());
            ProiectMan->FieldByName("TIP")->SetAsInteger(0);
            // Deeper nodes get smaller numbers, so children are scheduled before their parents.
            // With a depth of 2, a node on level 2 at position 3 gets 3, one on level 1 at
            // position 1 gets 10001 and the root at position 0 gets 20000. Positions must stay
            // below 10000, or a line would slip among those of the level above.
            ProiectMan->FieldByName("ORDINE")->SetAsLargeInt((adancime - Cod(c.get(), "Nivel")) * 10000 +
                                                             Cod(c.get(), "Pozitie"));
            const String cale = c->FieldByName("IndexParinte")->AsString();
            // The same path goes into two fields: Simbol sorts the table and IndexParinte lets
            // SetIncepere find the descendants of a line.
            ProiectMan->FieldByName("SIMBOL")->SetAsString(cale);
            ProiectMan->FieldByName("INDEXPARINTE")->SetAsString(cale);
            // The recipe's duration is for one lot and is scaled to the node's quantity: 50
            // pieces, with 2 for a lot of 10, give 50 * 2 / 10 = 10.
            ProiectMan->FieldByName("DURATA")->SetAsFMTBCD(DoubleToBcd(lot == 0 ? 0.0 : cant * durata / lot));
            ProiectMan->FieldByName("CANT")->SetAsFMTBCD(DoubleToBcd(cant));
            ProiectMan->FieldByName("NIVEL")->SetAsLargeInt(Cod(c.get(), "Nivel"));
            ProiectMan->FieldByName("INCEPERE")->SetAsFMTBCD(DoubleToBcd(Real(c.get(), "Incepere")));
            ProiectMan->FieldByName("Decalaj")->SetAsLargeInt(Cod(c.get(), "Decalaj"));
            ProiectMan->FieldByName("DURATANOD")->SetAsInteger(0);
            ProiectMan->FieldByName("COPILMAXIM")->SetAsInteger(-1);
            ProiectMan->FieldByName("NODCRITIC")->SetAsString("...");
            ProiectMan->FieldByName("BARA")->SetAsString("...");
            ProiectMan->FieldByName("LOTOPTIM")->SetAsFMTBCD(DoubleToBcd(lot));
            ProiectMan->Post();
        }
    }
    catch (...)
    {
        gata();
        throw;
    }
    gata();
}

// Places the children of a node one after another and starts the node when the last of them ends.
// The children's own starts must already be computed, which RecalculGant ensures by walking in
// Ordine. Copii handles the siblings and Urmasi the node and the descendants to be shifted.
void TProiectDB::SetIncepere(int64_t CodNod, TMemTable *Copii, TMemTable *Urmasi)
{
    const auto incepere = [](TDataSet *d, double v)
    {
        d->Edit();
        d->FieldByName("Incepere")->SetAsFMTBCD(DoubleToBcd(v));
        d->Post();
    };
    const String x = IntToStr(CodNod);
    Copii->SetFilter("NodOriginal = " + x);
    Copii->SetFiltered(true);
    Urmasi->SetFiltered(false);
    if (!Urmasi->Locate("CodProiectNod", Variant(static_cast<long long>(CodNod))))
        return;
    // A line with no children waits for nothing and starts at 0; its parent may move it later.
    if (Copii->IsEmpty())
    {
        Copii->SetFiltered(false);
        incepere(Urmasi, 0);
        return;
    }
    Copii->First();
    // The first child by position keeps the start computed from its own children, and the siblings
    // are placed relative to it.
    const int64_t primul = Cod(Copii, "CodProiectNod");
    double prevDur = Real(Copii, "Durata"), lastStart = Real(Copii, "Incepere"),
           lastEnd = Real(Copii, "Incepere") + Real(Copii, "Durata");
    Copii->SetFilter("NodOriginal = " + x + " and CodProiectNod <> " + IntToStr(primul));
    Copii->SetFiltered(true);
    // the children in position order, read before any of them moves
    std::vector<int64_t> altii;
    for (Copii->First(); !Copii->Eof(); Copii->Next())
        altii.push_back(Cod(Copii, "CodProiectNod"));
    Copii->SetFiltered(false);
    const auto muta = [&](const String &cale, int64_t copil, double delta)
    {
        // a line without path has no descendants to find
        if (cale.isEmpty() || delta == 0)
            return;
        // The lines whose path begins with the child's path move by the same amount, which keeps
        // the distances inside the subtree. The child itself is skipped because its new start is
        // written separately.
        for (Urmasi->First(); !Urmasi->Eof(); Urmasi->Next())
            if (Cod(Urmasi, "CodProiectNod") != copil && Urmasi->FieldByName("IndexParinte")->AsString().startsWith(cale))
                incepere(Urmasi, Real(Urmasi, "Incepere") + delta);
    };
    for (const int64_t copil : altii)
    {
        if (!Copii->Locate("CodProiectNod", Variant(static_cast<long long>(copil))))
            continue;
        const String cale = Copii->FieldByName("IndexParinte")->AsString();
        const double start = Real(Copii, "Incepere"), dur = Real(Copii, "Durata");
        switch (Cod(Copii, "Decalaj"))
        {
        case 0:
        case 1:
        case 3:
            // Follows the previous sibling. If A runs from 0 to 4 and B lasts 3, B starts at 4 and
            // lastEnd becomes 7. The descendants are moved first, by the difference to the old
            // start.
            muta(cale, copil, lastEnd - start);
            incepere(Copii, lastEnd);
            lastStart = lastStart + prevDur;
            lastEnd = lastEnd + dur;
            break;
        case 2:
            // Starts together with the previous sibling. Continuing from B at 4, a C lasting 5
            // also starts at 4 and ends at 9, and the parent of A, B and C then starts at 9.
            muta(cale, copil, lastStart - start);
            incepere(Copii, lastStart);
            lastEnd = lastStart + dur;
            break;
        default:
            break;
        }
        prevDur = dur;
    }
    double maxim = 0;
    Copii->SetFilter("NodOriginal = " + x);
    Copii->SetFiltered(true);
    for (Copii->First(); !Copii->Eof(); Copii->Next())
        maxim = std::max(maxim, Real(Copii, "Incepere") + Real(Copii, "Durata"));
    Copii->SetFiltered(false);
    // Shifting the descendants moved this cursor, so the node has to be located again before its
    // start is written.
    if (Urmasi->Locate("CodProiectNod", Variant(static_cast<long long>(CodNod))))
        incepere(Urmasi, maxim);
}

void TProiectDB::RecalculGant()
{
    // The cursors below read posted values, so an open edit on a labour line must be posted first.
    reteta::PosteazaDacaEditeaza(ProiectMan);
    auto copii = Cursor(ProiectMan), urmasi = Cursor(ProiectMan);
    Index(copii.get(), "Pozitie", "Pozitie");
    Index(urmasi.get(), "Pozitie", "Pozitie");
    TMemTable *ordine = ProiectMan->Clone();
    if (ordine->Filtered())
        ordine->SetFiltered(false);
    Index(ordine, "Ordine", "Ordine");
    ordine->DisableControls();
    try
    {
        // The keys are collected before anything is calculated, so edits made through the other
        // cursors cannot disturb the walk.
        std::vector<int64_t> linii;
        for (ordine->First(); !ordine->Eof(); ordine->Next())
            linii.push_back(Cod(ordine, "CodProiectNod"));
        for (const int64_t l : linii)
            SetIncepere(l, copii.get(), urmasi.get());
        // Pulling a child back to follow its sibling can push its descendants below 0. If B
        // started at 6 after its own children and must now start at 4, a grandchild at 0 goes to
        // -2; adding 2 to every line brings the earliest start back to 0 and keeps all the
        // distances.
        double minim = 0;
        for (urmasi->First(); !urmasi->Eof(); urmasi->Next())
            minim = std::min(minim, Real(urmasi.get(), "Incepere"));
        if (minim < 0)
            for (urmasi->First(); !urmasi->Eof(); urmasi->Next())
            {
                urmasi->Edit();
                urmasi->FieldByName("Incepere")->SetAsFMTBCD(DoubleToBcd(Real(urmasi.get(), "Incepere") - minim));
                urmasi->Post();
            }
        // The total is the end of the root line, written only while the project is being edited,
        // so a recalculation does not touch a record that is merely displayed.
        if (urmasi->Locate("NodOriginal", Variant(0LL)) && Proiect->Active() && reteta::InEditare(Proiect))
            Proiect->FieldByName("Durata")->SetAsFMTBCD(
                DoubleToBcd(Real(urmasi.get(), "Incepere") + Real(urmasi.get(), "Durata")));
    }
    catch (...)
    {
        // The clone belongs to ProiectMan and outlives this call, so its controls are enabled
        // again on both exits.
        ordine->EnableControls();
        throw;
    }
    ordine->EnableControls();
}

// Takes the latest end over all lines, not only the root's. In a first save it runs after
// RecalculGant, so this is the value that remains in Durata. Without labour lines the duration is
// 0.
void TProiectDB::RecalculDurata()
{
    reteta::PosteazaDacaEditeaza(ProiectMan);
    auto c = Cursor(ProiectMan);
    double maxim = 0;
    for (c->First(); !c->Eof(); c->Next())
        maxim = std::max(maxim, Real(c.get(), "Incepere") + Real(c.get(), "Durata"));
    if (Proiect->Active() && reteta::InEditare(Proiect))
        Proiect->FieldByName("Durata")->SetAsFMTBCD(DoubleToBcd(maxim));
}
