#pragma once
// What the print-list tests set up alike: a firm constant of their own, and the rights to their lists.

#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <QString>

#include <initializer_list>
#include <memory>

namespace printlists_test
{
// Writes the constant Simbol (code Cod) = Valoare through Scrie; one the firm already has under that symbol, or
// under that code, gives way to it
template <class TScrie>
void ConstantaUnica(TQlvSQLConnection *c, int Cod, const char *Simbol, const char *Valoare, TScrie Scrie)
{
    c->ExecSQL("DELETE FROM constval WHERE codconstluna = " + String::number(Cod));
    c->ExecSQL("DELETE FROM constluna WHERE codconstluna = " + String::number(Cod));
    c->ExecSQL("DELETE FROM const1 WHERE codconst1 = " + String::number(Cod));
    c->ExecSQL(
        QString("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c "
                "ON c.codconst1 = l.codconst1 WHERE upper(c.simbol) = upper('%1'))")
            .arg(Simbol));
    c->ExecSQL(QString("DELETE FROM constluna WHERE codconst1 IN (SELECT codconst1 FROM const1 WHERE upper(simbol) = "
                       "upper('%1'))")
                   .arg(Simbol));
    c->ExecSQL(QString("DELETE FROM const1 WHERE upper(simbol) = upper('%1')").arg(Simbol));
    Scrie(c, Cod, Simbol, Valoare);
}

// The rights table of a user with full rights to the lists, and "BLIND" when asked
inline std::unique_ptr<TMemTable> DrepturiListe(std::initializer_list<int> Liste, bool Blind)
{
    auto r = std::make_unique<TMemTable>();
    r->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
    r->FieldDefs().Add("ACCES", ftInteger);
    r->CreateDataSet();
    for (const int l : Liste)
        r->AppendRecord({"LISTE_" + String::number(l), 63});
    if (Blind)
        r->AppendRecord({String("BLIND"), 1});
    r->SetIndexFieldNames("CODEXTERNFUNCTIE");
    return r;
}
} // namespace printlists_test
