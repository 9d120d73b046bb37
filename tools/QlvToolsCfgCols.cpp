// The user-defined columns of extension tables: their names as the server has them, and the hidden columns a
// search grid offers for them.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"

#include "platform/rtl/Exceptions.h"

#include <memory>

using namespace qlvtools;

namespace
{
// The configuration rows of a table's columns, by upper-case column name.
std::unique_ptr<TQlvDBSQLTable> Configurare(const String &Tabela, TQlvSQLConnection *c)
{
    // Tabela is placed between quotes in the text, so callers pass it only after SQL_NumeSimplu
    // has accepted it. A NULL link is read as 0, which means no link.
    return OpenSql("SELECT UPPER(C1.NUMECAMP) NUMECAMP, C1.CAPTION, C1.TIP, coalesce(C1.NOMLINK,0) NOMLINK, "
                   "C1.LOOKUPDISPLAY FROM CFGTABLES C, CFGTABLES1 C1 WHERE upper(C.NUMETABELA) = '" +
                       Tabela.toUpper() + "' AND C1.CODCFGTABLE = C.CODCFGTABLE",
                   c);
}

// On success the dataset stays on the matching row and callers read its other fields from there,
// so nothing may move the cursor in between. Each search restarts at the first row, so columns can
// be asked for in any order.
bool Gaseste(TQlvDBSQLTable *Cfg, const String &Camp)
{
    for (Cfg->First(); !Cfg->Eof(); Cfg->Next())
        if (Cfg->FieldByName("NUMECAMP")->AsString() == Camp.toUpper())
            return true;
    return false;
}
} // namespace

// Fills up to three parallel lists in which index i stands for the same column. StartCol is
// zero-based, so 2 skips the first two columns of the table. The lists given are cleared before
// anything is checked, so a rejected table name leaves them empty. Lookups is filled only when
// Tipuri is given too.
void PreiaStructVariabila(const String &Tabela, int StartCol, TStrings *Nume, TStrings *Tipuri, TStrings *Lookups,
                          TQlvSQLConnection *aConnection)
{
    if (Nume)
        Nume->Clear();
    if (Tipuri)
        Tipuri->Clear();
    if (Lookups)
        Lookups->Clear();
    if (!Nume || !SQL_NumeSimplu(Tabela))
        return;
    // The false condition fetches no rows; the query is opened just for its field list.
    auto q = OpenSql("SELECT * FROM " + Tabela + " WHERE 1 = 0", aConnection);
    std::unique_ptr<TQlvDBSQLTable> cfg;
    if (Tipuri)
        cfg = Configurare(Tabela, aConnection);
    for (int i = std::max(StartCol, 0); i < q->FieldCount(); ++i)
    {
        const String camp = q->Fields(i)->FieldName();
        Nume->Add(camp);
        if (!Tipuri)
            continue;
        // a link without display columns has nothing to show: a plain field
        const bool are = Gaseste(cfg.get(), camp) && !cfg->FieldByName("LOOKUPDISPLAY")->AsString().trimmed().isEmpty();
        // Columns without a usable link still get an entry, "0" and an empty lookup, to keep the
        // lists aligned.
        Tipuri->Add(are ? cfg->FieldByName("NOMLINK")->AsString() : String("0"));
        if (Lookups)
            Lookups->Add(are ? cfg->FieldByName("LOOKUPDISPLAY")->AsString() : String());
    }
}

// Offers the table's columns from the third onward as read-only, hidden grid columns. A field the
// grid already has is left as it is, so repeated calls add no duplicates.
void AddColConfigInView(TComponent *Grid, const String &Tabela, const String &Prefix)
{
    auto *g = dynamic_cast<TQlvDBCustomGrid *>(Grid);
    if (!g || !SQL_NumeSimplu(Tabela) || !ExistaTabela(Tabela))
        return;
    TStringList coloane;
    PreiaStructVariabila(Tabela, 2, &coloane);
    auto cfg = Configurare(Tabela, nullptr);
    for (int i = 0; i < coloane.Count(); ++i)
    {
        const String nume = Prefix + coloane.Strings(i);
        if (g->GetColumnByFieldName(nume))
            continue;
        auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
        c->SetFieldName(nume);
        c->SetReadOnly(true);
        String titlu = nume;
        bool dreapta = false;
        if (Gaseste(cfg.get(), coloane.Strings(i)))
        {
            if (!cfg->FieldByName("CAPTION")->AsString().isEmpty())
                titlu = cfg->FieldByName("CAPTION")->AsString();
            // Both conditions are needed: a column with TIP A, or one with link 3, keeps the
            // default alignment.
            dreapta = Trim(cfg->FieldByName("TIP")->AsString()) != "A" && cfg->FieldByName("NOMLINK")->AsInteger() == 0;
        }
        c->Title()->SetCaption(titlu);
        if (dreapta)
            c->SetAlignment(taRightJustify);
        c->SetVisible(false);
    }
}

namespace
{
// The nomenclatures that linked fields join, by kind (1 to 7): table and key.
struct TLegatura
{
    const char *Tabela, *Cheie;
};
// The position is the kind minus one, so kind 5 reads entry 4, NAGENDA. Reordering the entries
// would send stored link numbers to other tables.
const TLegatura Legaturi[7] = {{"NARTOBJ", "CODOBIECT"}, {"VNPART", "CODPART"},   {"NPERS", "CODPERS"},
                               {"CONTRACT", "CODCONTRACT"}, {"NAGENDA", "CODAGENDA"}, {"NPARCAUT", "CODNPARCAUT"},
                               {"NGEST", "CODGEST"}};

String Adresa(const String &P)
{
    return "GETADRESA(" + P + ".SECTOR," + P + ".STRADA," + P + ".NR1," + P + ".NR2," + P + ".BLOC," + P + ".SCARA," +
           P + ".ETAJ," + P + ".APART," + P + ".CODPOSTAL)";
}

// Splits a list of display columns and drops blank entries: " NUME ; ;COD" gives NUME and COD.
QStringList Intrari(const String &LookUpStr)
{
    QStringList l;
    for (const String &e : LookUpStr.split(QChar(';'), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty())
            l << e.trimmed();
    return l;
}
} // namespace

// Appends one join per linked column to sJoin, without clearing it. The caller's main table must
// use the alias X. The two lists are read in parallel up to the shorter one, as
// PreiaStructVariabila fills them.
void AdaugaTableLegaturi(const TStrings *ListCols, const TStrings *ListTipCols, String &sJoin)
{
    if (!ListCols || !ListTipCols)
        return;
    for (int i = 0; i < ListTipCols->Count() && i < ListCols->Count(); ++i)
    {
        const int tip = ListTipCols->Strings(i).trimmed().toInt();
        if (tip < 1 || tip > 7 || !SQL_NumeSimplu(ListCols->Strings(i)))
            continue;
        // The alias carries the column's index, so two columns linked to the same table do not
        // collide. Column CODF at index 3 with kind 2 gives LEFT OUTER JOIN VNPART X3 ON
        // X3.CODPART = X.CODF.
        const String x = "X" + String::number(i);
        sJoin += " LEFT OUTER JOIN " + String(Legaturi[tip - 1].Tabela) + " " + x + " ON " + x + "." +
                 Legaturi[tip - 1].Cheie + " = X." + ListCols->Strings(i) + "\n";
    }
}

// Builds the SQL expression that shows a linked record, with Prefix as the alias of its table. An
// empty list or one rejected name gives the literal NULL, so the result still fits in a select
// list. For kind 5, ADRESA becomes a GETADRESA call over the address parts.
String DecodificaLookUp(const String &Prefix, const String &LookUpStr, int TipCol)
{
    const QStringList e = Intrari(LookUpStr);
    if (e.isEmpty())
        return "NULL";
    for (const String &c : e)
        if (!SQL_NumeSimplu(c))
            return "NULL";
    auto una = [&](const String &c) { return TipCol == 5 && c.toUpper() == "ADRESA" ? Adresa(Prefix) : Prefix + "." + c; };
    if (e.size() == 1)
        return una(e[0]);
    // With prefix X3, the list NUME;COD becomes (X3.NUME||';'||X3.COD ), followed by the ::varchar
    // cast on PostgreSQL.
    String s = "(";
    for (int i = 0; i < e.size(); ++i)
        s += (i ? String("||';'||") : String()) + una(e[i]);
    return s + " ) " + (Quelvar_POSTGRES ? String("::varchar") : String());
}

// Adds grid columns much as AddColConfigInView does, and also writes the matching select fields to
// ListFields. That text is replaced only after the checks pass; on an early return it keeps the
// caller's value.
void AddExtColInGrid(TComponent *Grid, const String &NumeExtensie, const String &Prefix, String &ListFields)
{
    auto *g = dynamic_cast<TQlvDBCustomGrid *>(Grid);
    if (!g || !SQL_NumeSimplu(NumeExtensie) || !ExistaTabela(NumeExtensie))
        return;
    ListFields = String();
    TStringList coloane;
    PreiaStructVariabila(NumeExtensie, 2, &coloane);
    auto cfg = Configurare(NumeExtensie, nullptr);
    for (int i = 0; i < coloane.Count(); ++i)
    {
        const String camp = coloane.Strings(i);
        const String nume = Prefix + "_" + camp;
        // The leading comma lets the text follow an existing select list, and the alias equals the
        // grid's field name: prefix E and column CULOARE give ,E.CULOARE as E_CULOARE.
        ListFields += "," + Prefix + "." + camp + " as " + nume;
        // a second call lists the field again for the caller's select, but adds no second column
        if (g->GetColumnByFieldName(nume))
            continue;
        auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
        c->SetFieldName(nume);
        c->SetReadOnly(true);
        // A column without a configuration row keeps the grid's default title and visibility.
        if (!Gaseste(cfg.get(), camp))
            continue;
        const String tip = Trim(cfg->FieldByName("TIP")->AsString());
        c->SetVisible(false);
        if (!cfg->FieldByName("CAPTION")->AsString().isEmpty())
            c->Title()->SetCaption(cfg->FieldByName("CAPTION")->AsString());
        if (tip != "A")
            c->SetAlignment(taRightJustify);
        c->Title()->SetAlignment(taCenter);
    }
}

// Collects the select fields and joins of the extension tables for one document kind. Several rows
// may match: CONTRACT can bring NPARTEXT, NPARTDET and CONTRACTEXT. The caller's query must
// already define the master aliases, such as P and C, that the joins refer to. An unknown pTip
// gives two empty strings.
void ToWordGetExt(const String &pTip, String &pColExt, String &pJoinExt)
{
    struct TExt
    {
        const char *Tip, *Tabela, *Alias, *Cheie, *AliasMaster, *CheieMaster;
    };
    static const TExt ExtList[18] = {
        {"CONTRACT", "NPARTEXT", "PEXT", "CODPART", "P", "CODPART"},
        {"CONTRACT", "NPARTDET", "PDET", "CODPART", "P", "CODPART"},
        {"CONTRACT_F", "NPARTEXT", "PEXT", "CODPART", "P", "CODPART"},
        {"CONTRACT_F", "NPARTDET", "PDET", "CODPART", "P", "CODPART"},
        {"CONTRACT", "CONTRACTEXT", "CEXT", "CODCONTRACT", "C", "CODCONTRACT"},
        {"CONTRACT_F", "CONTRACTF", "CEXT", "CODCONTRACT", "C", "CODCONTRACT"},
        {"CONTRACT1", "CONTRACTEXT1", "CEXT1", "CODCONTRACT1", "C1", "CODCONTRACT1"},
        {"CONTRACT_F1", "CONTRACTEXT1", "CEXT1", "CODCONTRACT1", "C1", "CODCONTRACT1"},
        {"IESIRI", "NPARTEXT", "PEXT", "CODPART", "P", "CODPART"},
        {"IESIRI", "NPARTDET", "PDET", "CODPART", "P", "CODPART"},
        {"IESIRI", "IESIRIEXT", "IEXT", "CODIES", "I", "CODIES"},
        {"IESIRI1", "IESIRIEXT1", "IEXT1", "CODIES1", "I1", "CODIES1"},
        {"OFERTA", "NPARTEXT", "PEXT", "CODPART", "P", "CODPART"},
        {"OFERTA", "NPARTDET", "PDET", "CODPART", "P", "CODPART"},
        {"OFERTA", "OFERTAEXT", "OEXT", "CODOFERTA", "D", "CODOFERTA"},
        {"OFERTA1", "OFERTA1EXT", "O1EXT", "CODOFERTA1", "D1", "CODOFERTA1"},
        {"COMANDA", "COMANDF", "CFEXT", "CODCOMANDA", "CF", "CODCOMANDA"},
        {"COMANDA1", "COMANDF1", "CF1EXT", "CODCOMANDA1", "CF1", "CODCOMANDA1"},
    };
    pColExt = String();
    pJoinExt = String();
    for (const TExt &e : ExtList)
    {
        if (pTip != e.Tip)
            continue;
        // a missing table counts as one without columns
        if (!ExistaTabela(e.Tabela))
            continue;
        TStringList coloane;
        PreiaStructVariabila(e.Tabela, 2, &coloane);
        if (coloane.Count() == 0)
            continue;
        pJoinExt += "\n  LEFT JOIN " + String(e.Tabela) + " " + e.Alias + " ON " + e.Alias + "." + e.Cheie + " = " +
                    e.AliasMaster + "." + e.CheieMaster;
        // Prefixing the name with the alias keeps equal column names of two extension tables
        // apart.
        for (int i = 0; i < coloane.Count(); ++i)
            pColExt += ", " + String(e.Alias) + "." + coloane.Strings(i) + " AS " + e.Alias + "_" + coloane.Strings(i);
    }
}

// Counts configured columns, not the table itself: the inner join makes a CFGTABLES row without
// CFGTABLES1 rows give false.
bool CheckExistaExtensie(const String &NumeExtensie, TQlvSQLConnection *aConnection)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Conn(aConnection));
    q->SetSQLText("SELECT COUNT(*) FROM CFGTABLES CFG JOIN CFGTABLES1 CFG1 ON CFG1.CODCFGTABLE = CFG.CODCFGTABLE "
                  "WHERE UPPER(CFG.NUMETABELA) = :NUME");
    q->ParamByName("NUME").SetAsString(NumeExtensie.toUpper());
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

// Replaces a stored link code by the display text of the record it points to. ValoareCamp comes
// back unchanged when the column has no usable link, when the value is not a number, or when a
// query fails.
String GetValCampExt(const String &TableName, const String &NumeCamp, const String &ValoareCamp)
{
    String rezultat = ValoareCamp;
    try
    {
        auto cfg = std::make_unique<TQlvDBSQLTable>(nullptr);
        cfg->SetConnection(Conn(nullptr));
        cfg->SetSQLText("SELECT CFG1.NOMLINK, CFG1.LOOKUPDISPLAY FROM CFGTABLES CFG JOIN CFGTABLES1 CFG1 ON "
                        "CFG1.CODCFGTABLE = CFG.CODCFGTABLE WHERE UPPER(CFG.NUMETABELA) = :TABELA AND "
                        "UPPER(CFG1.NUMECAMP) = :CAMP");
        cfg->ParamByName("TABELA").SetAsString(TableName.toUpper());
        cfg->ParamByName("CAMP").SetAsString(NumeCamp.toUpper());
        cfg->Open();
        if (cfg->Eof())
            return rezultat;
        const int link = cfg->FieldByName("NOMLINK")->AsInteger();
        // Tabele has five rows, so kinds 6 and 7 of Legaturi are returned undecoded.
        if (link <= 0 || link > 5)
            return rezultat;
        // the display columns are configuration text: only a list of plain column names reaches the query
        const QStringList coloane = Intrari(cfg->FieldByName("LOOKUPDISPLAY")->AsString());
        if (coloane.isEmpty())
            return rezultat;
        for (const String &c : coloane)
            if (!SQL_NumeSimplu(c))
                return rezultat;
        static const char *const Tabele[5][2] = {
            {"NARTOBJ", "CODOBIECT"}, {"NPART", "CODPART"}, {"NPERS", "CODPERS"}, {"CONTRACT", "CODCONTRACT"},
            {"NAGENDA", "CODAGENDA"}};
        bool ok = false;
        const double v = ValoareCamp.trimmed().toDouble(&ok);
        if (!ok)
            return rezultat;
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(Conn(nullptr));
        // T is both the prefix of the display columns and the alias in FROM, so the two must
        // agree. Link 3 with NUME reads T.NUME from NPERS where T.CODPERS equals the value.
        q->SetSQLText("SELECT " + DecodificaLookUp("T", coloane.join(";"), link) + " FROM " + Tabele[link - 1][0] +
                      " T WHERE T." + Tabele[link - 1][1] + " = :VAL");
        q->ParamByName("VAL").SetAsFloat(v);
        q->Open();
        // A code that matches no record gives an empty string, not the code.
        rezultat = q->Eof() ? String() : q->Fields(0)->AsString();
    }
    catch (const Exception &)
    {
        rezultat = ValoareCamp;
    }
    return rezultat;
}
