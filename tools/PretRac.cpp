// Rental prices from the tariff offers (Rac_*), and small input routines of the forms.
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Mask.h"

#include <cmath>
#include <memory>

using namespace qlvtools;

namespace
{
int64_t Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

// The whole part, plus one for any fraction.
int64_t Intreg(double v)
{
    // 2 stays 2 and 2.1 becomes 3. A negative value is cut towards zero, as its fraction is not
    // above 0.
    const double w = std::trunc(v);
    return int64_t(w) + (v - w > 0 ? 1 : 0);
}

String Minut(double d)
{
    // Both formats stop at the minute, so seconds are dropped before the comparison with the
    // tariff's validity.
    return "TO_TIMESTAMP('" + FormatDateTime("dd.mm.yyyy hh:nn", TDateTime(d)) + "', 'DD.MM.YYYY HH24:MI')";
}
} // namespace

// A started day counts only when it exceeds the grace hours. 3 days and 2 hours give 3 with a
// grace of 2 hours and 4 with a grace of 1. The small constant keeps a rounding error in the
// fraction from adding a day exactly at the limit.
int64_t ZileRac(double Zile, double OreGratie)
{
    const double w = std::trunc(Zile);
    return int64_t(w) + (Zile - w > OreGratie / 24 + 1e-9 ? 1 : 0);
}

double PretIntervalRac(int64_t N, const double I[6], const double P[6], bool Liniar)
{
    if (Liniar)
    {
        // The linear form uses just the first two prices. Up to I[1] the price falls by (A - B) /
        // 31 for each unit after the first: with A 62, B 31 and N 11 it is 62 - 10 = 52. Above
        // I[1] it is P[1], without the rounding.
        if (N > I[1])
            return P[1];
        const double A = std::round(P[0]), B = std::round(P[1]);
        return QlvRound(A - (A - B) / 31 * double(N - 1), 1);
    }
    for (int j = 0; j < 6; ++j)
    {
        // A limit above N ends the search, and so does a 0 after the first place, which marks the
        // end of a shorter table. With limits 1, 4, 8, 0 an N of 5 stops at 8 and takes P[1],
        // while 10 stops at the 0 and takes P[2].
        if (double(N) < I[j] || (I[j] == 0 && j > 0))
            return P[j > 0 ? j - 1 : 0]; // below the first limit: the first interval's price
        if (double(N) == I[j])
            return P[j];
    }
    return P[5];
}

// Rounds the rental period to days, picks the tariff that ranks first, turns days or quantity into
// the count N and looks up its price. It returns 0 when no tariff fits or the choice is cancelled;
// Zile has been changed and PretUM1 cleared by then.
double GetPretRac(double CantDoc, int64_t CodObiect, int64_t CodPart, int64_t CodLocatie, int64_t CodMoneda,
                  double DataDoc, double DataDoc2, TWinControl *AlignControl, bool Abonament, int64_t CodGest,
                  int64_t CodSubunit, double &Zile, bool withUM1, double &CantUM1, double &PretUM1, double &Garantie,
                  String &Obs)
{
    const int64_t broker = Constanta("BonusBroker"), partener = Constanta("BonusPartener");
    double gratie = 0;
    // The grace hours come from two settings, and the partner's kind decides which applies.
    // Without either setting the partner is not read and every started day counts.
    if (broker + partener > 0)
    {
        auto t = OpenSql("SELECT COALESCE(PERSOANAFIZICA, 0) FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(CodPart));
        const bool distribuitor = !t->Eof() && t->Fields(0)->AsLargeInt() == 2;
        // Without this minimum, a rental shorter than the grace would count 0 days: 0.1 days is
        // 2.4 hours, which a grace of 3 hours absorbs.
        if (Zile < 1)
            Zile = 1;
        gratie = double(distribuitor ? broker : partener);
    }
    const int64_t zile = ZileRac(Zile, gratie);
    Zile = double(zile);
    // The partner's own tariffs rank before the general ones, then location, CODGEST and subunit
    // decide, and last the highest CODRAC_CATP. As that code is part of the ranking, the rows left
    // with rank 1 belong to one CODRAC_CATP. Its validity is tested at DataDoc, while the price
    // version is the latest one begun by DataDoc2.
    const String sql =
        "SELECT * FROM (SELECT P.CODRAC_P, P.I1, P.I2, P.I3, P.I4, P.I5, P.I6, P1.P1, P1.P2, P1.P3, P1.P4, P1.P5, "
        "P1.P6, "
        "COALESCE(P.LINIAR, 0) AS LINIAR, COALESCE(P.OBS, '') || ' din ' || COALESCE(C.OBS, '') AS OBS, "
        "COALESCE(P.TIP, 0) AS TIP, C.DATASTART, C.DATASTOP, COALESCE(P1.FIX, 0) AS FIX, COALESCE(P1.GARANTIE, 0) AS "
        "GARANTIE, COALESCE(C.CODPARTENER, 0) AS CODPARTENER, COALESCE(C.CODSEDIU, 0) AS CODSEDIU, "
        "DENSE_RANK() OVER (ORDER BY COALESCE(C.CODPARTENER, 0) DESC, COALESCE(C.CODSEDIU, 0) DESC, "
        "COALESCE(C2.CODGEST, 0) DESC, COALESCE(C2.CODSUBUNITATE, 0) DESC, C.CODRAC_CATP DESC) AS NRCRT "
        "FROM <OWNER>.RAC_CATP C JOIN <OWNER>.RAC_CATP2 C2 ON C2.CODRAC_CATP = C.CODRAC_CATP "
        "JOIN <OWNER>.RAC_CATP1 C1 ON C1.CODRAC_CATP = C.CODRAC_CATP JOIN <OWNER>.RAC_P P ON P.CODRAC_P = C1.CODRAC_P "
        "JOIN <OWNER>.RAC_P0 P0 ON P0.CODRAC_P = P.CODRAC_P JOIN <OWNER>.RAC_P1 P1 ON P1.CODRAC_P0 = P0.CODRAC_P0 "
        "JOIN <OWNER>.NECHIV E ON E.CODGRUPA = P1.CODGRUPA AND E.CODOBIECT = " +
        IntToStr(CodObiect) + " WHERE COALESCE(C.ABONAMENT, 0) = " + IntToStr(Abonament ? 1 : 0) +
        " AND COALESCE(P.MONEDA, 0) = " + IntToStr(CodMoneda) + " AND " + Minut(DataDoc) +
        " BETWEEN C.DATASTART AND C.DATASTOP AND (COALESCE(C.CODPARTENER, 0) = 0 OR (C.CODPARTENER = " +
        IntToStr(CodPart) + " AND COALESCE(C.CODSEDIU, 0) IN (0, " + IntToStr(CodLocatie) +
        "))) AND COALESCE(C2.CODGEST, 0) IN (0, " + IntToStr(CodGest) + ") AND COALESCE(C2.CODSUBUNITATE, 0) IN (0, " +
        IntToStr(CodSubunit) +
        ") AND P0.DATASTART = (SELECT MAX(X.DATASTART) FROM <OWNER>.RAC_P0 X WHERE "
        "X.CODRAC_P = P.CODRAC_P AND X.DATASTART <= " +
        Minut(DataDoc2) + ")) R WHERE NRCRT = 1 ORDER BY CODRAC_P";
    auto q = OpenSql(sql);
    PretUM1 = 0;
    if (q->Eof())
        return 0;
    // The user is asked only when several rows share the first rank and there is a control.
    // Otherwise the row with the lowest CODRAC_P is taken.
    if (AlignControl && q->RecordCount() > 1)
    {
        TQlvListDlg dlg(nullptr);
        dlg.SetSorted(false);
        dlg.SetCaption("Alege pretul din oferte/contracte");
        int n = 0;
        for (q->First(); !q->Eof(); q->Next(), ++n)
        {
            auto *item = new TQlvDBListDlgItem;
            item->Cod = n;
            item->Display = String(q->FieldByName("CODPARTENER")->AsLargeInt() != 0 ? "Prioritate: " : "General nr: ") +
                            q->FieldByName("NRCRT")->AsString() + "-" + q->FieldByName("OBS")->AsString() + "/(" +
                            q->FieldByName("DATASTART")->AsString() + " - " + q->FieldByName("DATASTOP")->AsString() +
                            ") ";
            dlg.Add(item);
        }
        const int r = dlg.Execute(nullptr);
        if (r < 0)
            return 0;
        // The dialog was filled in row order and is not sorted, so the chosen index is the number
        // of steps from the first row.
        q->First();
        for (int i = 0; i < r; ++i)
            q->Next();
    }
    else
        q->First();
    Obs = q->FieldByName("OBS")->AsString();
    const int tip = int(q->FieldByName("TIP")->AsLargeInt());
    // N is what the intervals are searched with: days for kind 0, the quantity rounded up for kind
    // 3, and for other kinds the quantity in UM1 if it is used, else again the rounded quantity.
    int64_t N = 0;
    if (tip == 0)
        N = zile;
    else if (tip == 3)
        N = Intreg(CantDoc);
    else if (withUM1)
    {
        N = int64_t(std::trunc(CantUM1)) + (CantDoc - std::trunc(CantDoc) > 0 ? 1 : 0);
        CantUM1 = double(N);
    }
    else
        N = Intreg(CantDoc);
    double I[6], P[6];
    for (int j = 0; j < 6; ++j)
    {
        TField *fi = q->FieldByName("I" + IntToStr(j + 1)), *fp = q->FieldByName("P" + IntToStr(j + 1));
        // An interval without a limit reads as 0, which PretIntervalRac takes as the end of the
        // table.
        I[j] = fi->IsNull() ? 0 : fi->AsFloat();
        P[j] = fp->IsNull() ? 0 : fp->AsFloat();
    }
    const double p = PretIntervalRac(N, I, P, q->FieldByName("LINIAR")->AsFloat() != 0);
    double pret = 0;
    if (tip == 0 || tip == 3 || withUM1)
    {
        PretUM1 = p;
        // With UM1 the result is the total for N units, while PretUM1 keeps the price of one: 40
        // for N = 3 gives 120 in pret and 40 in PretUM1.
        pret = withUM1 ? p * double(N) : p;
        CantUM1 = double(N);
    }
    else
        pret = p;
    Garantie = q->FieldByName("GARANTIE")->AsFloat();
    // The fixed part is added once, whatever N is, and is not contained in PretUM1. A total of 120
    // with a fixed part of 15 returns 135.
    return pret + q->FieldByName("FIX")->AsFloat();
}

// ---- small input routines ----

void EditDataAutocomplete(TObject *Sender, bool)
{
    // writing the text raises the change event again
    static bool inLucru = false;
    auto *e = dynamic_cast<TCustomMaskEdit *>(Sender);
    if (!e || inLucru)
        return;
    inLucru = true;
    struct Gata
    {
        // The destructor clears the flag on every way out, also when writing the text throws.
        // Otherwise the completion would stay off for all edits, as they share the flag.
        ~Gata() { inLucru = false; }
    } gata;
    String text = e->Text();
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    CompleteazaData(text, l.An, l.Luna);
    // Pos counts from 1, so 2 means that a single character stands before the separator, as in a
    // day typed with one digit.
    const bool zero = Pos(String(FormatSettings().DateSeparator), text) == 2;
    if (zero)
        text.insert(1, u'0');
    if (text != e->Text())
        e->SetText(text);
    // The second character is left selected, so that the next key typed replaces it.
    if (zero)
    {
        e->SetSelStart(1);
        e->SetSelLength(1);
    }
}

// Reads a date from the personal code: the first digit gives the century, the next six the year,
// month and day. A code starting with 5010203 gives 2001, 2, 3. A part that is not a number
// becomes 0, and the result is not checked against the calendar.
void DecodeCNP(const String &CNP, uint16_t &An, uint16_t &Luna, uint16_t &Zi)
{
    An = Luna = Zi = 0;
    if (CNP.length() < 6)
        return;
    auto nr = [&](int from, int len)
    {
        bool ok = false;
        const int v = Copy(CNP, from, len).toInt(&ok);
        return ok && v >= 0 ? uint16_t(v) : uint16_t(0);
    };
    An = nr(2, 2);
    Luna = nr(4, 2);
    Zi = nr(6, 2);
    switch (CNP[0].unicode())
    {
    case '1':
    case '2':
        An += 1900;
        break;
    case '3':
    case '4':
        An += 1800;
        break;
    case '5':
    case '6':
        An += 2000;
        break;
    // Any other first character leaves the year with its two digits, without a century.
    default:
        break;
    }
}

String MakeBlind(const String &S)
{
    return String(S.length(), u'*');
}

// The text must match exactly: spaces around the operator or the form != are refused.
bool OperatorCompValid(const String &S)
{
    for (const char *o : {"=", "<", ">", "<>", "<=", ">="})
        if (S == o)
            return true;
    return false;
}

// Parameter 0 is the function's result, above 0 for success, and parameter 2 brings back the
// value. On failure Valoare is -1, which can also be a genuine result, so the caller must go by
// the return value.
bool EvalMathExpr(const String &Expresie, double &Valoare)
{
    Valoare = -1;
    String e = Expresie;
    // Two minus signs equal a plus: 5--3 is sent as 5+3.
    e.replace("--", "+");
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn(nullptr));
    sp.SetProcName("PKG_SITFIN.EVALUATE");
    sp.Params()[1].SetAsString(e);
    sp.Params()[2].SetAsFloat(-1);
    sp.ExecProc();
    const Variant r = sp.Params()[0].Value();
    const bool ok = !r.IsNull() && !r.IsEmpty() && r.AsFloat() > 0;
    Valoare = ok ? sp.Params()[2].AsFloat() : -1;
    return ok;
}

bool EsteFiltruPeColoana(TQlvDBGrid *Grid, const String &FieldName, String &Filtru)
{
    Filtru.clear();
    TQlvStringGrid *f = Grid ? Grid->FilterRow() : nullptr;
    if (!f)
        return false;
    // after the fixed cell, each cell stands over the next visible column (hidden ones have none)
    int cell = f->FixedCols();
    for (int i = 0; i < Grid->Columns()->Count() && cell < f->ColCount(); ++i)
    {
        auto *c = Grid->Column(i);
        if (!c->Visible())
            continue;
        const String text = f->Cells(cell, 0);
        // The cell advances before the tests below, so that a visible column without filter text
        // or field still uses up its cell. With one fixed cell and columns A, hidden B and C, A
        // has cell 1 and C has cell 2.
        ++cell;
        if (text.isEmpty() || !c->Field())
            continue;
        // Only the column's own name is raised to upper case, so FieldName must already arrive in
        // upper case.
        if (c->Field()->FieldName().toUpper() == FieldName)
        {
            Filtru = text;
            return true;
        }
    }
    return false;
}

// Looks for the trimmed name within the current set. No list is excluded, so one that already
// bears this name counts as a duplicate of itself.
bool DenumireDuplicat(const String &NumeLista)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(nullptr));
    q.SetSQLText("SELECT L.LISTID FROM QLVADMIN.LISTS L WHERE L.NAME = :NUME AND L.CODSET = :CODSET");
    q.ParamByName("NUME").SetAsString(NumeLista.trimmed());
    q.ParamByName("CODSET").SetAsLargeInt(g_SetDefID);
    q.Open();
    return !q.Eof();
}
