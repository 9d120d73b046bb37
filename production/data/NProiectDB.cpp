// Questions about stored projects and the flags that recipes keep on the projects built on them.
#include "production/data/NProiectDB.h"
#include "production/data/NProdCompDB.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <cmath>
#include <vector>

namespace NProiectDB
{
bool ComandaDinLansari = false;

namespace proiecte_db
{
// One place that decides which connection the queries here use. It is read again at each call, so
// a connection replaced later is picked up.
TQlvSQLConnection *ConexiuneProiecte()
{
    return Qlv32_MainSQLConnection;
}

// Returns the first column of the first row, rounded to a whole number. No row and a NULL both
// give 0, so callers treat 0 as "not found"; with several rows the others are ignored.
int64_t ScalarProiecte(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ConexiuneProiecte());
    q.SetSQLText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : static_cast<int64_t>(std::llround(q.Fields(0)->AsFloat()));
}

// Reads the whole result before returning, so the query is finished by the time Actualizeaza
// starts changing the same projects.
std::vector<int64_t> Coduri(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ConexiuneProiecte());
    q.SetSQLText(Sql);
    q.Open();
    std::vector<int64_t> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back(static_cast<int64_t>(std::llround(q.Fields(0)->AsFloat())));
    return r;
}

// One autonomous block per project: it commits on its own; a project that fails is skipped.
void Actualizeaza(const std::vector<int64_t> &Proiecte, const String &Update)
{
    for (const int64_t p : Proiecte)
    {
        // The update must bring its own closing semicolon, because COMMIT follows it directly.
        // With project 42 the placeholder turns into "codproiect = 42". The block is a separate
        // transaction: its change survives a rollback by the caller, and it can't see what the
        // caller has not yet committed.
        const String bloc = "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r" +
                            StringReplace(Update, "<key>", IntToStr(p), {rfReplaceAll}) + "\rCOMMIT;\rEND;";
        try
        {
            ConexiuneProiecte()->ExecuteDirect(bloc);
        }
        catch (const Exception &)
        {
            qlvdata::TraceIgnoredError("proiect " + IntToStr(p));
        }
    }
}
} // namespace proiecte_db
using namespace proiecte_db;

// Looks for a usable generic recipe, first on the generic object and then on the object itself,
// and has the server build a project from it. False means no such recipe exists or the procedure
// returned nothing positive; an exception in the procedure still gives true.
bool GenereazaProiectGeneric(int64_t CodObiectGeneric, int64_t CodObiect)
{
    const auto reteta = [](int64_t o)
    {
        return ScalarProiecte("SELECT CodProdComp from <owner>.prodcomp where generic = 1 and codobiect = " + IntToStr(o) +
                      " and operat = 1 and COALESCE(anulat,0) = 0 and COALESCE(inactiv,0) = 0 ");
    };
    int64_t r = reteta(CodObiectGeneric);
    if (r == 0)
        r = reteta(CodObiect);
    if (r == 0)
        return false;
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(ConexiuneProiecte());
        sp.SetProcName("PKG_PROIECT.GenProiectGeneric");
        // Parameter 0 holds the function's result, so the argument goes into parameter 1.
        sp.Params()[1].SetAsFMTBCD(TBcd(r));
        sp.ExecProc();
        return sp.Params()[0].AsFloat() > 0;
    }
    catch (const Exception &)
    {
        // a generic recipe exists: the caller goes on with the projects there are
        qlvdata::TraceIgnoredError("PKG_PROIECT.GenProiectGeneric");
        return true;
    }
}

// Takes the recipe from the project's node with nodoriginal 0 or unset. Project 0 is answered
// without a query, and a project without such a node also gives 0.
int64_t GetCodRetetaDinProiect(int64_t CodProiect)
{
    if (CodProiect == 0)
        return 0;
    return ScalarProiecte("select PN0.codreteta from <owner>.proiect pn inner join <owner>.proiectnod pn0 on pn0.codproiect "
                  "= pn.codproiect and COALESCE(pn0.nodoriginal,0) = 0 where pn.codproiect = " +
                  IntToStr(CodProiect));
}

// True when exactly one node of the project has a recipe. A project with none counts 0 and is not
// simple either.
bool ProiectSimplu(int64_t CodProiect)
{
    return ScalarProiecte("select count(codproiectnod) from <owner>.proiectnod where codreteta > 0 and codproiect = " +
                  IntToStr(CodProiect)) == 1;
}

// Refuses when a project using the recipe has an order line marked culansare, or is delivered
// through an operated, uncancelled issue document. UNION removes duplicates, so a project found
// both ways counts once, but any count above 0 refuses. Table is replaced on every call and
// belongs to the caller; its rows are the document list only when the result is true.
bool CanModifyProj(int64_t CodProdComp, std::unique_ptr<TQlvDBSQLTable> &Table)
{
    Table = std::make_unique<TQlvDBSQLTable>(nullptr);
    Table->SetConnection(ConexiuneProiecte());
    const String r = IntToStr(CodProdComp);
    Table->SetSQLText("select count(codproiect) from (select p.codproiect from proiect p inner join comanda1 c1 on "
                      "c1.codproiect = p.codproiect inner join proiectnod pn on pn.codproiect = p.codproiect where "
                      "pn.codreteta = " +
                      r +
                      " and c1.culansare = 1 union select pn.codproiect from livr1 l1, livr l, proiectnod pn, "
                      "iesiri1 i1, iesiri i where l1.codlivr = l.codlivr and l1.codproiect = pn.codproiect and "
                      "i1.codies = i.codies and i1.codies1 = l1.codies1 and l.codies = i.codies and i.tipdoc <> 16 "
                      "and i.anulat = 0 and i.operat = 1 and pn.codreteta = " +
                      r + ") A_PG");
    Table->Open();
    if (Table->IsEmpty() || Table->Fields(0)->AsFloat() != 0)
        return false;
    // The same query object is reused, so the count has to be closed before the new text is set.
    Table->Close();
    // Lists the orders that contain projects built on the recipe. It may be empty and the answer
    // is still true.
    Table->SetSQLText("select distinct c.codcomanda coddoc, c.tipdoc, c.PrefixDoc, c.nrdoc||'/'||to_char(c.datadoc,"
                      "'dd.mm.yyyy')" +
                      SQL_Cast_AsDate() +
                      " Document, s.den_subunit, c.Obs from proiect p inner join comanda1 c1 on c1.codproiect = "
                      "p.codproiect inner join comanda c on c1.codcomanda = c.codcomanda inner join nsubunit s on "
                      "c.subunitatea = s.codsubunit inner join proiectnod pn on pn.codproiect = p.codproiect where "
                      "pn.codreteta = " +
                      r);
    Table->Open();
    return true;
}

// True only when the server answers exactly 1. An exception counts as not locked, so the caller
// can't tell a refusal from a failed call.
bool LockProj(int64_t CodProdComp)
{
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(ConexiuneProiecte());
        sp.SetProcName("PKG_PROIECT.LockProject");
        sp.Params()[1].SetAsFMTBCD(TBcd(CodProdComp));
        sp.ExecProc();
        return sp.Params()[0].AsFloat() == 1;
    }
    catch (const Exception &)
    {
        // the save shows its own refusal
        qlvdata::TraceIgnoredError("PKG_PROIECT.LockProject");
        return false;
    }
}

// DISTINCT keeps a project with several nodes of this recipe from being updated once per node.
void SetActivPeProiecte(int64_t CodProdComp, int32_t Activ)
{
    Actualizeaza(Coduri("select distinct p.CodProiect from <owner>.proiectnod pn inner join <owner>.proiect p on "
                        "p.codproiect = pn.codproiect where pn.codreteta = " +
                        IntToStr(CodProdComp)),
                 "UPDATE PROIECT SET Activ = " + IntToStr(Activ) + "\rwhere codproiect = <key>;");
}

// Marks the project only when the query finds exactly one row; with none or several nothing
// changes. The query has no DISTINCT, so two matching nodes in one project also count as several.
void SetGenericPrj(int64_t CodProdComp)
{
    const std::vector<int64_t> p =
        Coduri("select p.CodProiect from <owner>.proiectnod pn inner join <owner>.proiect p on p.codproiect = "
               "pn.codproiect where COALESCE(pn.nodoriginal,0) = 0 and pn.codreteta = " +
               IntToStr(CodProdComp));
    if (p.size() == 1)
        Actualizeaza(p, "UPDATE PROIECT SET Generic = 1 where codproiect = <key>;");
}

// Wider than SetGenericPrj: it reaches projects through any node with the recipe, not just those
// with nodoriginal 0, and clears the flag on all that have it.
void ResetGenericProiecte(int64_t CodProdComp)
{
    Actualizeaza(Coduri("select distinct p.CodProiect from <owner>.proiectnod pn inner join <owner>.proiect p on "
                        "p.codproiect = pn.codproiect where p.generic = 1 and pn.codreteta = " +
                        IntToStr(CodProdComp)),
                 "UPDATE PROIECT SET Generic = 0 where codproiect = <key>;");
}

// Here the argument is parameter 0 and the result parameter 1, the reverse of the other calls.
// There is no try block, so a server error reaches the caller; a NULL result becomes 0.
int64_t GetCodPrjAscuns(int64_t CodProiect)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(ConexiuneProiecte());
    sp.SetProcName("PKG_PROIECT.GENPRJASCUNS");
    sp.Params()[0].SetAsFMTBCD(TBcd(CodProiect));
    sp.ExecProc();
    return sp.Params()[1].IsNull() ? 0 : sp.Params()[1].AsLargeInt();
}

// The result is in parameter 0 and the recipe in parameter 1. Errors pass to the caller, and 0
// means the server returned no project.
int64_t GenPrjFromReteta(int64_t CodReteta)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(ConexiuneProiecte());
    sp.SetProcName("PKG_PROIECT.GENPRJFROMRETETA");
    sp.Params()[1].SetAsFMTBCD(TBcd(CodReteta));
    sp.ExecProc();
    return sp.Params()[0].IsNull() ? 0 : sp.Params()[0].AsLargeInt();
}

// Leaves the quantity for SqlEchivalenteR, which reads it at the next building of the view. NaN
// and infinity are refused before anything is stored, so the earlier value stays.
bool SetNecesarOnServer(double Necesar)
{
    // pasted into the view's SQL as a number: a decimal comma would split it into two columns
    if (!std::isfinite(Necesar))
        return false;
    // Invariant settings write 2.5 as "2.5" whatever the user's locale. Without the module nothing
    // is stored, yet the result is still true.
    if (ProdCompDB)
        ProdCompDB->sNecesar = FloatToStr(Necesar, InvariantFormatSettings());
    return true;
}
} // namespace NProiectDB
