// The launch window's choice of client orders and lines: what a chosen order line becomes in the launch, and the
// query of an order's lines with the client-order lines they serve.
#include "production/launch/LansareFrm.h"

#include "production/data/NLansareDB.h"
#include "production/data/RetetaCampuri.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

#include <memory>

using reteta::Cod;
using reteta::Real;

namespace
{
// Restores the module's loading state however the choice ends.
struct Incarcare
{
    // While SkipDataChange is up, DSLansare0DataChange returns at once, so the quantity and term
    // checks do not run on values the choice writes itself. The destructor puts the flag to false
    // and not to its earlier value, so the guard must not be nested inside code that still needs
    // the flag raised.
    explicit Incarcare(TLansareDB *m) : M(m) { M->SkipDataChange = true; }
    ~Incarcare() { M->SkipDataChange = false; }
    TLansareDB *M;
};

// A field missing on either side is skipped without an error, which lets one field map serve both
// the order query and the line view. A null source clears the target, so a null is not turned into
// 0 or an empty text.
void Copiaza(TDataSet *Sursa, const char *Din, TDataSet *Tinta, const char *In)
{
    TField *d = Sursa->FindField(Din);
    TField *t = Tinta->FindField(In);
    if (!d || !t)
        return;
    if (d->IsNull())
        t->Clear();
    else
        t->SetValue(d->Value());
}
} // namespace

// Returns the lines of one order that can still be launched: both remainders above 0 and a project
// present. The inner join on proiect also drops a line whose project row is missing. AnLunaLucru
// is a month number, year * 12 + month, so 2024 and 5 give 24293, and an order dated in a later
// month yields no rows. Column names matter here, since AdaugaLinie finds its source fields by
// them.
String TFrmLansare::SqlLiniiComanda(int64_t CodComanda, int32_t AnLunaLucru)
{
    return "SELECT * FROM (SELECT c1.codcomanda1, c.codcomanda, c.prefixdoc, c.nrdoc, c.datadoc, " +
           SQL_ToNumber("to_char(c.datadoc, 'DD')") +
           " Ziua, c1.restacceptat, c1.CodObiect, c1.termen, obj.denumire, COALESCE(p.den_part,g.den_gest) den_part, "
           "c1.obs ObsArticol, c.Obs, c1.cantacceptat cant, c1.restlansat, c1.CodProiect, pp.versiune, obj.codextern, "
           "c1.d1, c1.d2, c1.d3, c1.AcceptUM1, art.relatieum1 "
           "FROM <owner>.comanda1 c1 INNER JOIN <owner>.comanda c ON c.codcomanda = c1.codcomanda "
           "INNER JOIN <owner>.nartobj obj ON obj.codobiect = c1.codobiect "
           "INNER JOIN <owner>.nart art ON art.codarticol = obj.codarticol "
           "INNER JOIN <owner>.proiect pp ON pp.codproiect = c1.codproiect "
           "LEFT JOIN <owner>.npart p ON p.codpart = c.partener LEFT JOIN <owner>.ngest g ON g.codgest = c.codgest "
           "WHERE c1.restacceptat > 0 AND c1.restlansat > 0 AND c1.consum > 0 AND c1.codproiect > 0 "
           "AND c.tipdoc IN (18, 43) AND c1.culansare = 1 AND C.OPERAT = 1 AND COALESCE(C.INCHISA,0)=0"
           " AND C.AN * 12 + C.LUNA <= " +
           IntToStr(AnLunaLucru) + " AND C.CodComanda = " + IntToStr(CodComanda) +
           " ORDER BY c1.codcomanda1) a_pg";
}

// Temp is replaced: the old query is deleted, so the pointer must be null or own a heap object,
// and the new query belongs to the caller. A code of 0 or below adds no condition; with both at 0
// the query covers the whole comanda1 table. The result is true even when no row was found, so
// callers have to test the query itself. A line with several cmdlink rows comes back once per
// link.
bool TFrmLansare::GetInfoComanda(TQlvDBSQLTable *&Temp, int64_t CodComanda, int64_t CodComanda1)
{
    delete Temp;
    Temp = new TQlvDBSQLTable(nullptr);
    Temp->SetConnection(Qlv32_MainSQLConnection);
    String s = "SELECT c1.codobiect, c1.codcomanda1, l.codliniecomanda codcmd1, c.codcomanda, c.codgest, "
               "c.codFormatie, c.schimb, u.den_um um, (c.prefixdoc || ' ' || " +
               SQL_NrDoc("c.nrdoc") +
               " || ' / ' || to_char(c.datadoc, 'DD.MM.YYYY')) comanda, c1.cantacceptat cant, pp.versiune, "
               "pp.codproiect, obj.denumire, u1.den_um1 denum "
               "FROM <owner>.comanda1 c1 INNER JOIN <owner>.comanda c ON c.codcomanda = c1.codcomanda "
               "INNER JOIN <owner>.nartobj obj ON obj.codobiect = c1.codobiect "
               "INNER JOIN <owner>.nart art ON art.codarticol = obj.codarticol "
               "INNER JOIN <owner>.num u ON u.codum = art.codum "
               "LEFT JOIN <owner>.num1 u1 ON u1.codum1 = c1.umsec "
               "LEFT JOIN <owner>.cmdlink l ON l.codcomanda1 = c1.codcomanda1 "
               "LEFT JOIN <owner>.proiect pp ON pp.codproiect = c1.codproiect WHERE 1 = 1";
    if (CodComanda > 0)
        s += " AND c.codcomanda = " + IntToStr(CodComanda);
    if (CodComanda1 > 0)
        s += " AND c1.codcomanda1 = " + IntToStr(CodComanda1);
    Temp->SetSQLText(s + " ORDER BY c1.codcomanda1");
    Temp->Open();
    Temp->First();
    return true;
}

// Besides answering, it shows the message, so it should be called once per user action. It needs
// LansareDB set, which is why the choice handlers test the pointer first.
bool TFrmLansare::AltaComandaRefuzata()
{
    TDataSet *l = LansareDB->Lansare0;
    if (!PCalcul->Visible() || !l->Active() || l->IsEmpty())
        return false;
    Mesaj("Nu sunt permise lansari pentru mai multe comenzi client !");
    return true;
}

// The search runs on a cloned cursor, so the current row of Lansare0 stays where it is while the
// caller is still adding lines.
bool TFrmLansare::AreLinia(int64_t CodCmd1) const
{
    TMemTable c(nullptr);
    c.CloneCursor(*LansareDB->Lansare0, true);
    return c.Locate("CodCmd1", Variant(static_cast<long long>(CodCmd1)));
}

// Callers hold SkipDataChange up during this call, because setting Cant would otherwise meet the
// checks meant for typed quantities. The line is posted before the project and equivalent nodes
// are loaded.
void TFrmLansare::AdaugaLinie(TDataSet *Sursa, bool PeLinie)
{
    TLansareDB *m = LansareDB;
    TDataSet *l = m->Lansare0;
    l->Append();
    // Termen is copied twice, as the execution term that the user may change and as TermenLivrare,
    // the limit it is later checked against. The source Cant goes to CantComanda; the launched
    // Cant is worked out below.
    const struct
    {
        const char *Din, *In;
    } campuri[] = {{"CodComanda1", "CodCmd1"},  {"Denumire", "Denumire"},     {"CodExtern", "CodExtern"},
                   {"NrDoc", "NrCom"},          {"DataDoc", "DataDoc"},       {"Termen", "Termen"},
                   {"Termen", "TermenLivrare"}, {"Den_Part", "Den_Part"},     {"CodProiect", "CodProiect"},
                   {"Versiune", "Versiune"},    {"Cant", "CantComanda"},      {"RelatieUM1", "RelatieUM1"},
                   {"AcceptUM1", "CantUM1"},    {"D1", "D1"},                 {"D2", "D2"},
                   {"D3", "D3"},                {"ObsArticol", "ObsArticol"}, {"Obs", "Obs"},
                   {"RestLansat", "RestLansat"}, {"CodObiect", "CodObiect"},  {"CodComanda", "CodComanda"}};
    for (const auto &c : campuri)
        Copiaza(Sursa, c.Din, l, c.In);
    if (PeLinie)
        Copiaza(Sursa, "CodIntern", l, "CodIntern");
    // A chosen single line proposes its own Cant and a whole order proposes the remainder. With a
    // remainder of 40, a Cant of 100 becomes 40, a Cant of 25 stays 25 and a Cant of -5 becomes 0.
    const double rest = Real(Sursa, "RestLansat");
    double cant = Real(Sursa, PeLinie ? "Cant" : "RestLansat");
    if (cant < 0)
        cant = 0;
    if (cant > rest)
        cant = rest;
    l->FieldByName("Cant")->SetAsFloat(cant);
    l->Post();
    m->IncarcaProiectNou();
    m->IncarcaNodEchivNou();
}

// CanChoose is set to false on every path, since the handler adds the lines itself. Choosing the
// same order again adds just the lines not yet in the launch. The inner block ends before
// RefacArbore, so both flags are down when the tree is rebuilt.
void TFrmLansare::OnChooseComCli(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    TLansareDB *m = LansareDB;
    if (!m || AltaComandaRefuzata())
        return;
    {
        Incarcare incarcare(m);
        FSkipChanges = true;
        // Lowers FSkipChanges even if the query or a load throws; otherwise the form would go on
        // ignoring changes.
        struct Gata
        {
            bool &F;
            ~Gata() { F = false; }
        } gata{FSkipChanges};
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        const TAnLuna lucru = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
        q.SetSQLText(SqlLiniiComanda(Cod(DataSet, "CodComanda"), lucru.An * 12 + lucru.Luna));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            if (!AreLinia(Cod(&q, "CodComanda1")))
                AdaugaLinie(&q, false);
    }
    RefacArbore();
}

void TFrmLansare::OnChooseLiniiComCli(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    TLansareDB *m = LansareDB;
    if (!m || AltaComandaRefuzata())
        return;
    bool adaugat = false;
    {
        Incarcare incarcare(m);
        FSkipChanges = true;
        struct Gata
        {
            bool &F;
            ~Gata() { F = false; }
        } gata{FSkipChanges};
        // 0 stands for no usable row: no dataset, a closed one or an empty one. It then skips the
        // addition, and the tree is not rebuilt.
        const int64_t linie = DataSet && DataSet->Active() && !DataSet->IsEmpty() ? Cod(DataSet, "CodComanda1") : 0;
        if (linie != 0 && !AreLinia(linie))
        {
            AdaugaLinie(DataSet, true);
            adaugat = true;
        }
    }
    if (adaugat)
        RefacArbore();
}
