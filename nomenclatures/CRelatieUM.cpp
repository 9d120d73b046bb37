// The unit relation by dimensions.
#include "nomenclatures/CRelatieUM.h"

#include "nomenclatures/NUmDB.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

// Converts quantities between a unit and a specific unit through up to three dimensions, and keeps
// both quantity fields of a document line in step. The calculations reload the working values
// through InitValues, pick a conversion by the relation kind and write the rounded result back
// while SkipRelatieUM is set. GetSpecificCantUM1 and GetSpecificCantUM are opposite directions
// that share the kind helpers and GetCoefUM. The texts below are also the templates PuneDimensiuni
// fills in, so their order must follow the kind numbers and their tokens must keep their spelling.
const std::array<const char *, 13> SRelatieUM = {"independente",
                                                 "UMspec = UM / D1",
                                                 "UMspec = UM / (D1 x D2)",
                                                 "UMspec = UM / (D1 x D2 x D3)",
                                                 "UMspec = UM x D1",
                                                 "UMspec = UM x D1 x D2",
                                                 "UMspec = UM x D1 x D2 x D3",
                                                 "UM = UMspec x D1",
                                                 "UM = UMspec x D1 x D2",
                                                 "UM = UMspec x D1 x D2 x D3",
                                                 "UM = UMspec / D1",
                                                 "UM = UMspec / (D1 x D2)",
                                                 "UM = UMspec / (D1 x D2 x D3)"};

bool g_RelatieUMAutoConfirm = false;

namespace
{
// Kinds 1-3 and 7-9 state one relation, unit = specific x dimensions, from opposite sides; they
// share a formula, and what differs is which quantity CalcUMuri computes.
bool Imparte(int Rel) { return (Rel >= 1 && Rel <= 3) || (Rel >= 7 && Rel <= 9); }
bool Inmulteste(int Rel) { return (Rel >= 4 && Rel <= 6) || (Rel >= 10 && Rel <= 12); }
// How many dimensions the kind uses (0 for none).
int NrDimensiuni(int Rel)
{
    if (Rel < 1 || Rel > 12)
        return 0;
    // The kinds come in groups of three with one, two and three dimensions: kind 8 gives (8 - 1) %
    // 3 + 1 = 2.
    return (Rel - 1) % 3 + 1;
}

// A dimension as SQL text: "0.0######" with the point whatever the program's format.
String DimSql(double D)
{
    // At most seven decimals reach the query: 3 becomes 3.0 and 0.123456789 becomes 0.1234568. A
    // comma left in the text would split the SQL expression.
    return FormatFloat("0.0######", D).replace(',', '.');
}

// Sets the flag for the duration of a computation, also when an error escapes it.
struct Skip
{
    explicit Skip(bool &f) : flag(f) { flag = true; }
    // Clears the flag rather than restoring its earlier value, so two guards on one flag must not
    // be nested.
    ~Skip() { flag = false; }
    bool &flag;
};

void ScrieBcd(TField *f, double v)
{
    f->SetAsBCD(DoubleToBcd(v));
}
} // namespace

bool DimensiuneActiva(int CareDimensiune, int RelatieUM1)
{
    if (CareDimensiune < 1 || CareDimensiune > 3)
        return false;
    return CareDimensiune <= NrDimensiuni(RelatieUM1);
}

double GetCoefUM(int64_t UM, bool Principala, TQlvSQLConnection *aConnection)
{
    if (UM == 0)
        return 1;
    if (!Principala)
        UM = GetCodUMPrincipala(UM, aConnection);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(aConnection));
    q.SetSQLText(" SELECT COEF FROM <OWNER>.NUM WHERE CODUM = " + IntToStr(UM));
    q.Open();
    const double c = q.Eof() || q.Fields(0)->IsNull() ? 0.0 : q.Fields(0)->AsFloat();
    // The conversions divide by this result, so a missing or zero coefficient must leave here as
    // 1.
    return c == 0 ? 1.0 : c;
}

// Goes through the base measure: Cant times the coefficient of UM, then the dimensions and Coef,
// then divided by the coefficient of UM1. With coefficients and Coef 1, kind 2, Cant 12, D1 2 and
// D2 3 the result is 12 / 2 / 3 = 2.
double GetSpecificCantUM1(int64_t UM, int64_t UM1, bool Principala, bool Principala1, int Rel, double D1, double D2,
                          double D3, double Cant, double Coef, TQlvSQLConnection *aConnection)
{
    const double c = Coef == 0 ? 1.0 : Coef;
    const int n = NrDimensiuni(Rel);
    if (n == 0)
        return 0;
    const double q = Cant * GetCoefUM(UM, Principala, aConnection);
    double r = 0;
    if (Imparte(Rel))
    {
        // A zero D1 gives 0, while a zero D2 or D3 is passed over as if it were 1. In the
        // multiplying branch a zero dimension that takes part brings the result to 0.
        r = D1 != 0 ? q / D1 : 0;
        if (n >= 2 && D2 != 0)
            r /= D2;
        if (n >= 3 && D3 != 0)
            r /= D3;
        r = r / c / GetCoefUM(UM1, Principala1, aConnection);
    }
    else if (Inmulteste(Rel))
    {
        r = q * D1;
        if (n >= 2)
            r *= D2;
        if (n >= 3)
            r *= D3;
        r = r * c / GetCoefUM(UM1, Principala1, aConnection);
    }
    return r;
}

// Reverses GetSpecificCantUM1, so Coef and the dimensions multiply where that one divides and the
// other way round. Kind 2 with 2 specific units, D1 2 and D2 3 returns 2 x 2 x 3 = 12 when the
// coefficients are 1.
double GetSpecificCantUM(int64_t UM, int64_t UM1, bool Principala, bool Principala1, int Rel, double D1, double D2,
                         double D3, double Cant1, double Coef, TQlvSQLConnection *aConnection)
{
    const double c = Coef == 0 ? 1.0 : Coef;
    const int n = NrDimensiuni(Rel);
    double r = 0;
    if (n > 0)
    {
        const double s = Cant1 * GetCoefUM(UM1, Principala1, aConnection);
        if (Imparte(Rel))
        {
            r = s * D1;
            if (n >= 2)
                r *= D2;
            if (n >= 3)
                r *= D3;
            r = c * r / GetCoefUM(UM, Principala, aConnection);
        }
        else
        {
            r = D1 != 0 ? s / D1 : 0;
            if (n >= 2 && D2 != 0)
                r /= D2;
            if (n >= 3 && D3 != 0)
                r /= D3;
            r = r / c / GetCoefUM(UM, Principala, aConnection);
        }
    }
    return QlvRoundZecimale(r, UM, Principala, nullptr);
}

// Collects six counts over NARTDIM in one query and then decides by precedence. Without correlated
// rows the dimensions are checked one by one, so D1 = 2 and D2 = 3 may come from different rows.
bool DimensiuniValideObiect(int64_t CodObiect, double D1, double D2, double D3)
{
    const String art = IntToStr(GetArtOfObject(CodObiect));
    const String d1 = DimSql(D1), d2 = DimSql(D2), d3 = DimSql(D3);
    // The opening parenthesis is closed by each use, after its own extra conditions.
    const String din = "(SELECT Count(*) FROM <OWNER>.NARTDIM where CodArticol=" + art;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("Select " + din + ") NrAcceptate, " + din + " and Tip=1) NrCorelate, " + din +
                 " and Tip=1 and COALESCE(D1,0)=" + d1 + " and COALESCE(D2,0)=" + d2 + " and COALESCE(D3,0)=" + d3 +
                 ") Corelate, " + din + " and COALESCE(D1,0)=" + d1 + ") NrD1," + din + " and COALESCE(D2,0)=" + d2 +
                 ") NrD2," + din + " and COALESCE(D3,0)=" + d3 + ") NrD3 " + SQL_FromDual());
    q.Open();
    auto n = [&](const char *f) { return q.FieldByName(f)->AsInteger(); };
    if (n("NrAcceptate") == 0)
        return true;
    if (n("NrCorelate") >= 1)
        return n("Corelate") > 0;
    if (D1 != 0 && n("NrD1") < 1)
        return false;
    if (D2 != 0 && n("NrD2") <= 0)
        return false;
    if (D3 != 0)
        return n("NrD3") > 0;
    return true;
}

// ---- TRelatieUMSpecObj ----

TRelatieUMSpecObj::TRelatieUMSpecObj(TDataSet *aStocTbl, const String &aCantFieldName, const String &aCantUM1FieldName)
    : CantFieldName(aCantFieldName), CantUM1FieldName(aCantUM1FieldName), StocTbl(aStocTbl)
{
    NUM = std::make_unique<TQlvDBSQLTable>(nullptr);
    NUM->SetConnection(Qlv32_MainSQLConnection);
    NUM->SetSQLText(" SELECT *  FROM <OWNER>.NUM");
    NUM->Open();
    // FindKey in DenumireUM searches by the active index, so CODUM must be selected before the
    // first lookup.
    NUM->IndexDefs().Add("CODUM", "CODUM");
    NUM->SetIndexName("CODUM");
}

TRelatieUMSpecObj::~TRelatieUMSpecObj() = default;

String TRelatieUMSpecObj::DenumireUM(int64_t Cod)
{
    if (Cod == 0 || !NUM->FindKey({Variant(static_cast<long long>(Cod))}))
        return String();
    return NUM->Fields(1)->AsString();
}

// Loads the working values from the current row or through FOnInitValues. Coef is reset afterwards
// in both cases, so a value the handler gives it is lost. A line without CodObiect keeps the
// object set earlier.
void TRelatieUMSpecObj::InitValues()
{
    if (FOnInitValues)
        FOnInitValues(this);
    else
    {
        D1 = StocTbl->FieldByName("D1")->AsFloat();
        D2 = StocTbl->FieldByName("D2")->AsFloat();
        D3 = StocTbl->FieldByName("D3")->AsFloat();
        Par = StocTbl->FieldByName("Paritate")->AsFloat();
        Rel = StocTbl->FieldByName("RelatieUM1")->AsInteger();
        // Cant is held multiplied by the parity, so 5 on the line with parity 2 works as 10;
        // writing it back must divide again.
        Cant = StocTbl->FieldByName(CantFieldName)->AsFloat() * Par;
        Cant1 = StocTbl->FieldByName(CantUM1FieldName)->AsFloat();
    }
    Coef = 1;
    if (TField *f = StocTbl->FindField("CodObiect"))
        CodObiect = f->AsLargeInt();
    if (CodObiect != 0)
    {
        TKConst *k = NVLKConst(nullptr);
        const int64_t art = GetArtOfObject(CodObiect, k);
        if (k->SetRecordNart(art))
        {
            TMemTable *a = k->GetNArt();
            Coef = a->FieldByName("ParitateD1")->AsFloat() * a->FieldByName("ParitateD2")->AsFloat() *
                   a->FieldByName("ParitateD3")->AsFloat();
        }
    }
}

void TRelatieUMSpecObj::ScrieCant1(int64_t CodUM1)
{
    TryToEdit(StocTbl);
    ScrieBcd(StocTbl->FieldByName(CantUM1FieldName), QlvRoundZecimale(Cant1, CodUM1, true, nullptr));
}

void TRelatieUMSpecObj::ScrieCant(int64_t CodUMSec)
{
    TryToEdit(StocTbl);
    ScrieBcd(StocTbl->FieldByName(CantFieldName), QlvRoundZecimale(Cant, CodUMSec, false, nullptr));
}

// Computes the dependent quantity of the kind. Kind 7 with 4 specific units, D1 2.5, parity 2 and
// coefficients 1 gives 4 x 2.5 = 10, and 10 / 2 = 5 goes to the unit field. When both quantities
// are 0 the line is left untouched.
void TRelatieUMSpecObj::CalcUMuri(int64_t CodUMSec, int64_t CodUM1)
{
    if (CodUM1 <= 0)
        return;
    // Must stand before the first write, because setting a field can call the owner's data-change
    // handler, which would start the calculation again.
    Skip s(SkipRelatieUM);
    InitValues();
    if (Cant == 0 && Cant1 == 0)
        return;
    if (Rel >= 1 && Rel <= 6)
    {
        Cant1 = Cant != 0 ? GetSpecificCantUM1(CodUMSec, CodUM1, false, true, Rel, D1, D2, D3, Cant, Coef) : 0;
        ScrieCant1(CodUM1);
    }
    else if (Rel >= 7 && Rel <= 12)
    {
        Cant = Cant1 != 0 ? GetSpecificCantUM(CodUMSec, CodUM1, false, true, Rel, D1, D2, D3, Cant1, Coef) / ParNenul()
                          : 0;
        ScrieCant(CodUMSec);
    }
}

// Computes the specific quantity even for kinds 7-12, where CalcUMuri goes the other way. A zero
// Cant writes 0 instead of leaving the field as it was.
void TRelatieUMSpecObj::CalcPreluatUM1(int64_t CodUMSec, int64_t CodUM1)
{
    if (CodUM1 <= 0)
        return;
    Skip s(SkipRelatieUM);
    InitValues();
    if (Rel < 1 || Rel > 12)
        return;
    Cant1 = Cant != 0 ? GetSpecificCantUM1(CodUMSec, CodUM1, false, true, Rel, D1, D2, D3, Cant, Coef) : 0;
    ScrieCant1(CodUM1);
}

void TRelatieUMSpecObj::CalcPreluatUM(int64_t CodUMSec, int64_t CodUM1)
{
    if (CodUM1 <= 0)
        return;
    Skip s(SkipRelatieUM);
    InitValues();
    if (Rel < 1 || Rel > 12)
        return;
    Cant = Cant1 != 0 ? GetSpecificCantUM(CodUMSec, CodUM1, false, true, Rel, D1, D2, D3, Cant1, Coef) / ParNenul() : 0;
    ScrieCant(CodUMSec);
}

// Fills the kind's template with the row's numbers. Kind 1 with 8 m, 4 buc and D1 2 reads "4 buc =
// 8 m / 2" as the short label. Without IniVal, Rel and the unit names are those left by earlier
// calls.
String TRelatieUMSpecObj::PuneDimensiuni(int64_t, bool IniVal, bool ShortLabel)
{
    String r;
    if (IniVal)
    {
        Rel = StocTbl->FieldByName("RelatieUM1")->AsInteger();
        CodUM = 0;
        TKConst *k = NVLKConst(nullptr);
        if (k && k->NUM1 && k->NUM1->Active())
        {
            if (k->NUM1->IndexName().compare("CODUM1", Qt::CaseInsensitive) != 0)
                k->NUM1->SetIndexName("CODUM1");
            if (k->NUM1->FindKey({Variant(static_cast<long long>(StocTbl->FieldByName("UMSec")->AsLargeInt()))}))
                CodUM = k->NUM1->FieldByName("CodUM")->AsLargeInt();
        }
        DenUM = DenumireUM(CodUM);
        DenUM1 = DenumireUM(StocTbl->FieldByName("UM1")->AsLargeInt());
    }
    if (TField *p = StocTbl->FindField("Par"))
        Par = p->AsFloat();
    else if (TField *p2 = StocTbl->FindField("Paritate"))
        Par = p2->AsFloat();
    else
        Par = 1;
    Cant = StocTbl->FieldByName(CantFieldName)->AsFloat() * Par;
    Cant1 = StocTbl->FieldByName(CantUM1FieldName)->AsFloat();
    if ((StocTbl->IsEmpty() && StocTbl->State() != dsInsert) || Rel < 1 || Rel > 12)
        return r;
    D1 = StocTbl->FieldByName("D1")->AsFloat();
    D2 = StocTbl->FieldByName("D2")->AsFloat();
    D3 = StocTbl->FieldByName("D3")->AsFloat();
    r = SRelatieUM[size_t(Rel)];
    const double d[3] = {D1, D2, D3};
    // Dimensions go in before the unit names, so a name that happens to contain D1 is not altered.
    for (int i = 0; i < 3; ++i)
        r.replace("D" + IntToStr(int64_t(i + 1)), FloatToStr(d[i]));
    auto cantitate = [](double v, const String &den)
    { return FormatFloat("#,##0.#####", v).replace(',', '.') + " " + den + " "; };
    if (!DenUM1.isEmpty())
        r.replace("UMspec ", cantitate(Cant1, DenUM1));
    // The trailing space in the search text keeps "UM " from matching the start of "UMspec".
    if (!DenUM.isEmpty())
        r.replace("UM ", cantitate(Cant, DenUM));
    if (!ShortLabel)
        r = "Relatie UM «-» UMSpecifica: " + r;
    return r;
}
