// What the output module reads once when it is allocated: the firm's settings it keeps, blind mode, the configured
// extension fields of invoices and delivery notes, and the extension columns the browse views and their search grids
// place.
#include "documents/outputs/NIesiriDB.h"

#include "documents/outputs/IesiriConst.h"

#include "tools/QlvTools.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

using iesiri::Kc;

namespace
{
// Tabela is compared with the upper-cased table name, so it has to be passed in capitals.
// INDEXLOCAL fixes the order of the fields.
String SqlInfoExtensie(const String &Tabela)
{
    return "SELECT UPPER(NUMECAMP) AS NUMECAMP, CAPTION, NOMLINK, LOOKUPDISPLAY FROM <OWNER>.CFGTABLES CFG, "
           "<OWNER>.CFGTABLES1 CFG1 WHERE CFG.CODCFGTABLE = CFG1.CODCFGTABLE AND UPPER(CFG.NUMETABELA) = '" +
           Tabela + "' ORDER BY INDEXLOCAL";
}

// ", <expression> AS <Prefix><column>, ... " over the columns: a lookup column shows its display fields from its
// nomenclature joined as X<i>, any other the extension table's own column.
String ColoaneExt(const TStringList *Coloane, const TStringList *Tipuri, const TStringList *LookUp,
                  const String &Prefix)
{
    // Returning nothing, not a lone comma, lets a caller append the text to a column list whether
    // or not there are extension columns.
    if (!Coloane || Coloane->Count() == 0)
        return String();
    String r = ", ";
    for (int i = 0; i < Coloane->Count(); ++i)
    {
        const String c = Coloane->Strings(i);
        // A type list that is too short, or an entry that is not a number, counts as type 0, so
        // the column is read straight from X.
        const int tip = Tipuri && i < Tipuri->Count() ? StrToIntDef(Trim(Tipuri->Strings(i)), 0) : 0;
        // i counts all the columns, not just the lookups, so the joins must number their aliases
        // the same way: with types 0 and 3 the second column comes from X1, and no X0 is used.
        if (tip != 0)
            r += DecodificaLookUp("X" + IntToStr(i), LookUp && i < LookUp->Count() ? LookUp->Strings(i) : String(),
                                  tip);
        else
            r += "X." + c;
        r += " AS " + Prefix + c;
        // The last column ends in a space instead of a comma: A and B of type 0 with the prefix
        // IESEXT_ give ", X.A AS IESEXT_A, X.B AS IESEXT_B ".
        r += i + 1 < Coloane->Count() ? ", " : " ";
    }
    return r;
}
} // namespace

void TIesiriDB::QlvDBModuleCreate(TObject *)
{
    TQlvSQLConnection *c = Conexiune();
    ViewMareIesExt = Kc("ViewMareIesExt") == 1;
    ViewBCExt = Kc("ViewBCExt") == 1;
    WarnPuVanzPuInreg = int32_t(Kc("WarnPuVanzPuInreg"));
    // The flag is the reverse of the right: it is true for a user who was not granted BLIND.
    KConstBlind = !AccesGranted("BLIND");
    NeedExtensieIesiriEXT = CheckExistaExtensie("IesiriEXT", c);
    NeedExtensieIesiri1EXT = CheckExistaExtensie("Iesiri1EXT", c);

    auto info = [c](const String &Tabela)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(c);
        q->SetSQLText(SqlInfoExtensie(Tabela));
        q->Open();
        return q;
    };
    InfoIesiriExt = info("IESIRIEXT");
    // reset takes over the cursor GetCursorValPredef returns, so the module owns it until
    // QlvDBModuleDestroy.
    InfoIesiriExt_Predef.reset(GetCursorValPredef("IESIRIEXT"));
    InfoIesiri1EXT = info("IESIRI1EXT");
    InfoIesiri1Ext_Predef.reset(GetCursorValPredef("IESIRI1EXT"));

    // The lists are made even when the settings are off; they then stay empty and the
    // Lista_Coloane methods return an empty string.
    for (auto *l : {&Coloane_IesiriExt, &TipColoane_IesiriExt, &LookUpColoane_IesiriExt, &Coloane_BCExt,
                    &TipColoane_BCExt, &LookUpColoane_BCExt})
        *l = std::make_unique<TStringList>();
    if (ViewMareIesExt && ExistaTabela("IESIRIEXT", c))
    {
        // The three lists run in parallel: ColoaneExt reads name, type and lookup of a column at
        // the same index.
        PreiaStructVariabila("IESIRIEXT", 2, Coloane_IesiriExt.get(), TipColoane_IesiriExt.get(),
                             LookUpColoane_IesiriExt.get(), c);
        for (TQlvDBDataViewInfo *v : {V_IESIRI_FACT_MULTI, V_IESIRI_FACT, V_IESIRI_FACTAVIZ, V_Iesiri_AE})
            v->OnAddConfigColumns = [this](TObject *s) { AddColConfigIesiriExt(s); };
    }
    if (ViewBCExt && ExistaTabela("BONCONSEXT", c))
    {
        PreiaStructVariabila("BONCONSEXT", 2, Coloane_BCExt.get(), TipColoane_BCExt.get(), LookUpColoane_BCExt.get(),
                             c);
        ViewIesiriConsum->OnAddConfigColumns = [this](TObject *s) { AddColConfigBCExt(s); };
    }
    TStringList tipuri;
    for (const char *t : {"19", "16", "14", "15", "24", "23", "21"})
        tipuri.Add(t);
    checkStructExtensieForTipDocs(&tipuri, c);
}

void TIesiriDB::QlvDBModuleDestroy(TObject *)
{
    for (auto *q : {&InfoIesiriExt, &InfoIesiriExt_Predef, &InfoIesiri1EXT, &InfoIesiri1Ext_Predef})
        q->reset();
    // The Lista_Coloane methods can still be called after this, because ColoaneExt treats a null
    // list as an empty one.
    for (auto *l : {&Coloane_IesiriExt, &TipColoane_IesiriExt, &LookUpColoane_IesiriExt, &Coloane_BCExt,
                    &TipColoane_BCExt, &LookUpColoane_BCExt})
        l->reset();
}

String TIesiriDB::Lista_Coloane_IesiriExt() const
{
    return ColoaneExt(Coloane_IesiriExt.get(), TipColoane_IesiriExt.get(), LookUpColoane_IesiriExt.get(), "IESEXT_");
}

String TIesiriDB::Lista_Coloane_BCExt() const
{
    return ColoaneExt(Coloane_BCExt.get(), TipColoane_BCExt.get(), LookUpColoane_BCExt.get(), "BCEXT_");
}

void TIesiriDB::AddColConfigIesiriExt(TObject *Sender)
{
    // The prefix has to stay the one Lista_Coloane_IesiriExt puts in the column aliases, otherwise
    // the grid columns would name fields the query does not return.
    AddColConfigInView(dynamic_cast<TComponent *>(Sender), "IESIRIEXT", "IESEXT_");
}

void TIesiriDB::AddColConfigBCExt(TObject *Sender)
{
    // BCEXT_ is tied in the same way to the aliases written by Lista_Coloane_BCExt.
    AddColConfigInView(dynamic_cast<TComponent *>(Sender), "BONCONSEXT", "BCEXT_");
}
