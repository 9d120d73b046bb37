// Extra billed services: the engine that charges a definition to a document.
#include "sales/invoicing/ServFact.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "nomenclatures/NContDB.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <cfenv>
#include <cmath>

namespace
{
// Works out the charge in the constructor and writes it to the document in Execute. The
// constructor totals the lines, reduces distance, mass and volume to a number of units and opens a
// query whose rows are the charges. Execute walks those rows and appends one service line for each
// whose article is found. Changing the mode or the definition after construction has no effect on
// the open query, while Lines and TipDoc are still read when the lines are written. Fields are
// read by name, and a missing or null one counts as 0.
double Numar(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// A column the table does not have is skipped silently, which lets one routine fill line tables of
// different layouts.
void Scrie(TDataSet *d, const char *Camp, const Variant &V)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(V);
}

// A number as an SQL literal, whatever the session's decimal separator.
String Literal(double V)
{
    // Keeps at most five decimals: 1234,5 becomes 1234.5, and 0.000004 becomes 0.
    return FormatFloat("0.#####", V).replace(',', '.');
}

// In SQL a sum with a null term is null, so one empty amount would wipe out the whole charge.
String C(const char *Col)
{
    return String("COALESCE(S.") + Col + ",0)";
}
} // namespace

void GetMasaVolumDinTMP(TDataSet *Tbl, double &M, double &V)
{
    // Cleared first, so that a missing or closed table gives 0 for both.
    M = 0;
    V = 0;
    if (!Tbl || !Tbl->Active() || !KConst)
        return;
    // Order lines keep their quantity in a column of another name.
    const char *cant = Tbl->Name().compare("COMAND1", Qt::CaseInsensitive) == 0 ? "CantComandat" : "Cant";
    TMemTable c(nullptr);
    // The clone has a position of its own, so the caller's table stays on its current line.
    c.CloneCursor(*Tbl);
    for (c.First(); !c.Eof(); c.Next())
    {
        const int64_t obiect = static_cast<int64_t>(Numar(&c, "CodObiect"));
        // Moves KConst to the article whose mass and volume are read just below; lines without a
        // known article add nothing.
        if (obiect == 0 || !KConst->SetRecordNartObj(obiect))
            continue;
        const double q = Numar(&c, cant) * Numar(&c, "Paritate");
        M += q * Numar(KConst->GetNArtObj(), "Masa");
        // Two pieces at parity 1 with Volum 500000 add 2 * 500000 / 1000000 = 1.
        V += q * Numar(KConst->GetNArtObj(), "Volum") / 1000000;
    }
}

// Builds the statement from the start amount of the mode plus, except in mode 5, the tier's value
// times the units. Both v and u go into the text as they are, so they must already be SQL
// literals.
String TServFact::TextServFact(int64_t ModCalcul, int64_t CodServFact, const String &v, const String &u, bool Postgres)
{
    String start;
    switch (ModCalcul)
    {
    case 0:
        // With a start amount of 10, a document value of 1000 and 2 percent, the start is 10 +
        // 1000 * 2 / 100 = 30.
        start = C("SumaPornireKm") + " + " + v + " * " + C("ProcPornireKm") + " / 100";
        break;
    case 1:
    case 3:
        start = C("SumaPornireKm") + " + " + C("SumaPornireCant") + " + " + v + " * (" + C("ProcPornireCant") +
                " + " + C("ProcPornireKm") + ") / 100";
        break;
    case 2:
    case 4:
        start = C("SumaPornireCant") + " + " + v + " * " + C("ProcPornireCant") + " / 100";
        break;
    default:
        start = C("SumaPornireKm");
        break;
    }
    // the null columns keep a numeric type, so that both kinds of rows read alike
    const String nul = Postgres ? "NULL::numeric" : "cast(NULL as NUMBER(20))";
    const String cod = IntToStr(CodServFact);
    // Mode 5 has no tiers: one row with the fixed amount. Only this mode fills TAXA and
    // CODSERVFACT.
    if (ModCalcul == 5)
        return "SELECT S.DENUMIRE, S.CODOBIECT, " + nul + " PANALA, " + start + " VALOARE, " +
               (Postgres ? "2::numeric" : "cast(2 as NUMBER(20))") +
               " TAXA, S.CODSERVFACT FROM <OWNER>.SERVFACT S WHERE S.CODSERVFACT = " + cod;
    // Picks the smallest PANALA that is not below the units. With tiers 10, 50 and 100, 30 units
    // take the tier of 50, and so do exactly 50; 101 units match no tier and return no row, so
    // nothing is charged.
    return "SELECT S.DENUMIRE, S.CODOBIECT, S1.PANALA, " + start + " + COALESCE(S1.VALOARE,0) * " + u + " VALOARE, " +
           nul + " TAXA, " + nul +
           " CODSERVFACT FROM <OWNER>.SERVFACT S, <OWNER>.SERVFACT1 S1 WHERE S1.CODSERVFACT = S.CODSERVFACT AND "
           "S.CODSERVFACT = " +
           cod + " AND " + u + " <= S1.PANALA AND S1.PANALA = (SELECT MIN(PANALA) FROM <OWNER>.SERVFACT1 S2 WHERE " + u +
           " <= S2.PANALA AND S2.CODSERVFACT = S.CODSERVFACT)";
}

TServFact::TServFact(int64_t aModCalcul, int64_t aCodServFact, int64_t aCodLocatie, TDataSet *aLines,
                     int32_t aTipDoc)
    : ModCalcul(aModCalcul), CodServFact(aCodServFact), CodLocatie(aCodLocatie), Lines(aLines), TipDoc(aTipDoc)
{
    // the value with VAT (nothing for orders)
    if (TipDoc != 18 && Lines && Lines->Active())
    {
        TMemTable c(nullptr);
        c.CloneCursor(*Lines);
        // Two pieces at 100 with parity 1 and 20 percent VAT add 2 * 100 * 1 * 1.2 = 240.
        for (c.First(); !c.Eof(); c.Next())
            ValoareCuTVA += Numar(&c, "Cant") * Numar(&c, "PU") * Numar(&c, "Paritate") *
                            (1 + Numar(&c, "ProcTVA") / 100);
    }
    const String v = Literal(ValoareCuTVA);
    GetMasaVolumDinTMP(Lines, FMasa, FVolum);
    FDistanta = GetDistantaSediu(CodLocatie);
    // the factors the mode does not use count as 1
    double d = FDistanta, m = FMasa, vol = FVolum;
    // Setting a factor to 1 drops it from the product: mode 1 with 12 of distance and 2.5 of
    // volume gives 30 units, whatever the mass.
    switch (ModCalcul)
    {
    case 0:
        m = vol = 1;
        break;
    case 1:
        m = 1;
        break;
    case 2:
        m = d = 1;
        break;
    case 3:
        vol = 1;
        break;
    case 4:
        vol = d = 1;
        break;
    default:
        d = m = vol = 1;
        break;
    }
    // a half goes to the even neighbour; at least one unit
    const int rotunjire = std::fegetround();
    // nearbyint follows the current floating-point rounding mode, so the mode is set here and the
    // caller's is put back afterwards.
    std::fesetround(FE_TONEAREST);
    // 2.5 gives 2, 3.5 gives 4, and 0.3 rounds to 0 and is raised to 1.
    Unitati = std::max(1.0, std::nearbyint(d * m * vol));
    std::fesetround(rotunjire);
    const String sql = TextServFact(ModCalcul, CodServFact, v, Literal(Unitati), Quelvar_POSTGRES);
    FServFactTbl.reset(new TQlvDBSQLTable(nullptr));
    FServFactTbl->SetConnection(Qlv32_MainSQLConnection);
    FServFactTbl->SetSQLText(sql);
    FServFactTbl->Open();
}

TServFact::~TServFact() = default;

void TServFact::Execute()
{
    TQlvDBSQLTable *t = FServFactTbl.get();
    if (!t || !Lines)
        return;
    t->First();
    if (t->Eof() || Numar(t, "VALOARE") == 0)
        return;
    // Called only once there is something to import, so the two import events come as a pair or
    // not at all.
    if (FBeforeImportStart)
        FBeforeImportStart(this);
    struct Sfarsit
    {
        TServFact *S;
        // As a destructor it also runs when a line import throws, so listeners still hear the end.
        // The callback itself must not throw from here.
        ~Sfarsit()
        {
            if (S->FAfterImportDone)
                S->FAfterImportDone(S);
        }
    } sfarsit{this};
    for (; !t->Eof(); t->Next())
        ImportaLinieServiciu();
}

void TServFact::ImportaLinieServiciu()
{
    TQlvDBSQLTable *t = FServFactTbl.get();
    const int64_t obiect = static_cast<int64_t>(Numar(t, "CODOBIECT"));
    // Tested before Append, so that an unknown article leaves no empty line behind.
    if (!KConst || !KConst->SetInfoObiectLuna(obiect))
        return;
    TDataSet *luna = KConst->GetNArtObjLuna(), *l = Lines;
    l->Append();
    Scrie(l, "CodObiect", Variant(static_cast<long long>(obiect)));
    Scrie(l, "TipLinie", Variant(String("S")));
    if (TField *f = luna->FindField("Denumire"))
        Scrie(l, "DenObiect", Variant(f->AsString()));
    Scrie(l, "Paritate", Variant(1.0));
    Scrie(l, "CodTVA", Variant(Numar(luna, "CodTVA")));
    // the service account of the month, or the article's
    double cont = Numar(luna, "ContServiciu");
    // The month's account wins; the article's is looked up only when the month has 0, and 0
    // remains if neither has one.
    if (cont == 0 && KConst->SetRecordNartObj(obiect))
    {
        const int64_t articol = static_cast<int64_t>(Numar(KConst->GetNArtObj(), "CodArticol"));
        if (articol != 0 && KConst->SetRecordNart(articol))
            cont = Numar(KConst->GetNArt(), "ContServiciu");
    }
    // Line tables name this column in one of two ways.
    if (l->FindField("ContServiciu"))
        Scrie(l, "ContServiciu", Variant(cont));
    else
        Scrie(l, "ContServ", Variant(cont));
    if (l->FindField("SimbolContServ"))
        Scrie(l, "SimbolContServ", Variant("(" + GetSimbolCont(static_cast<int64_t>(cont)) + ")"));
    Scrie(l, "ProcTVA", Variant(Numar(luna, "Procent")));
    Scrie(l, "UMSec", Variant(Numar(luna, "UmSec")));
    if (TField *f = luna->FindField("Den_UM1"))
        Scrie(l, "DenUM", Variant(f->AsString()));
    if (FAfterArtSelected)
        FAfterArtSelected(l);
    // The callback above may have posted the line; writing on needs it back in edit.
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    // Quantity 1 at the full charge makes the line worth exactly the computed value. Both are
    // written after the callback, so it cannot leave others in their place.
    Scrie(l, TipDoc == 18 ? "CantComandat" : "Cant", Variant(1.0));
    Scrie(l, "PU", Variant(Numar(t, "VALOARE")));
    Scrie(l, "Taxa", Variant(Numar(t, "TAXA")));
    Scrie(l, "CodSerie", Variant(Numar(t, "CODSERVFACT")));
    l->Post();
    if (FAfterLinieImportata)
        FAfterLinieImportata(l);
}
