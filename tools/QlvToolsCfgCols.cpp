// The user-defined columns of extension tables: their names as the server has them, and the hidden columns a
// search grid offers for them.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"

#include <memory>

using namespace qlvtools;

namespace
{
bool Identificator(const String &s)
{
    if (s.isEmpty())
        return false;
    for (int i = 0; i < s.size(); ++i)
    {
        const QChar c = s[i];
        const bool litera =
            (c >= QChar('A') && c <= QChar('Z')) || (c >= QChar('a') && c <= QChar('z')) || c == QChar('_');
        if (!litera && !(i > 0 && c >= QChar('0') && c <= QChar('9')))
            return false;
    }
    return true;
}

// The configuration rows of a table's columns, by upper-case column name.
std::unique_ptr<TQlvDBSQLTable> Configurare(const String &Tabela, TQlvSQLConnection *c)
{
    return OpenSql("SELECT UPPER(C1.NUMECAMP) NUMECAMP, C1.CAPTION, C1.TIP, coalesce(C1.NOMLINK,0) NOMLINK, "
                   "C1.LOOKUPDISPLAY FROM CFGTABLES C, CFGTABLES1 C1 WHERE upper(C.NUMETABELA) = '" +
                       Tabela.toUpper() + "' AND C1.CODCFGTABLE = C.CODCFGTABLE",
                   c);
}

bool Gaseste(TQlvDBSQLTable *Cfg, const String &Camp)
{
    for (Cfg->First(); !Cfg->Eof(); Cfg->Next())
        if (Cfg->FieldByName("NUMECAMP")->AsString() == Camp.toUpper())
            return true;
    return false;
}
} // namespace

void PreiaStructVariabila(const String &Tabela, int StartCol, TStrings *Nume, TStrings *Tipuri, TStrings *Lookups,
                          TQlvSQLConnection *aConnection)
{
    if (Nume)
        Nume->Clear();
    if (Tipuri)
        Tipuri->Clear();
    if (Lookups)
        Lookups->Clear();
    if (!Nume || !Identificator(Tabela))
        return;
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
        const bool are = Gaseste(cfg.get(), camp);
        Tipuri->Add(are ? cfg->FieldByName("NOMLINK")->AsString() : String("0"));
        if (Lookups)
            Lookups->Add(are ? cfg->FieldByName("LOOKUPDISPLAY")->AsString() : String());
    }
}

void AddColConfigInView(TComponent *Grid, const String &Tabela, const String &Prefix)
{
    auto *g = dynamic_cast<TQlvDBCustomGrid *>(Grid);
    if (!g || !Identificator(Tabela) || !ExistaTabela(Tabela))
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
            dreapta = Trim(cfg->FieldByName("TIP")->AsString()) != "A" && cfg->FieldByName("NOMLINK")->AsInteger() == 0;
        }
        c->Title()->SetCaption(titlu);
        if (dreapta)
            c->SetAlignment(taRightJustify);
        c->SetVisible(false);
    }
}
