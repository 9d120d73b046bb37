// The correlation checks of a computed statement: each correlation becomes a row of the check table with its
// relation as text, the relation with the values in place and the server's answer, shown in the results window.
#include "accounting/charts/ListSitFinFrm.h"

#include "accounting/charts/CorelatiiFrm.h"
#include "accounting/charts/RelatieFrm.h"
#include "accounting/charts/SitFinExpr.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
bool EsteOp(const String &t)
{
    return Length(t) == 1 && sitfin::EsteOperator(t[0]);
}

// Puts a token list back into one text with no separators; used once the operands have been
// swapped for their values, so the operators stay where the parser found them.
String Uneste(const std::vector<String> &Tokeni)
{
    String r;
    for (const String &t : Tokeni)
        r += t;
    return r;
}

// The value of an arithmetic text with the decimal comma turned into the server's point.
bool Valoare(const String &Text, double &v)
{
    return EvalMathExpr(ReplaceStr(Text, ",", "."), v);
}

// Operands must be whole numbers. Anything else throws with the operand in the message, which ends
// the whole check run instead of letting a bad correlation count as zero.
int64_t Intreg(const String &Operand)
{
    int64_t v = 0;
    if (!TryStrToInt64(Trim(Operand), v))
        throw Exception("Numar invalid in corelatie : " + Operand);
    return v;
}
} // namespace

void TFrmListSitFin::bCor1Click(TObject *)
{
    VerificaCorelatii(1);
}

void TFrmListSitFin::bCor2Click(TObject *)
{
    VerificaCorelatii(2);
}

void TFrmListSitFin::VerificaCorelatii(int Tip)
{
    TQlvDBSQLTable *corelatii = Tip == 1 ? Corelatii1 : Corelatii2;
    if (!corelatii || corelatii->IsEmpty())
    {
        MultiLangMsgDlg(Tip == 1 ? "Nu exista corelatii de tip 1 definite !" : "Nu exista corelatii de tip 2 definite !",
                        String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    sitfin::TCursorGuard cursor(crHourGlass);
    InitTblVerif(Tip);
    // the check table goes with the results window, whatever happened
    std::unique_ptr<TMemTable> tabel(TblVerif);
    // Locals are destroyed in reverse order, so the member pointer is cleared first and the table
    // freed after it. An exception in the processing therefore leaves no dangling TblVerif behind.
    struct Gol
    {
        TMemTable *&t;
        ~Gol() { t = nullptr; }
    } gol{TblVerif};
    if (Tip == 1)
        ProcesTblVerif();
    else
        ProcesTblVerif2();
    TFrmCorelatii f(TblVerif, static_cast<uint8_t>(Tip));
    // The hourglass has to go before the modal window opens, because the cursor guard would
    // restore it only after that window closes.
    Screen->SetCursor(crDefault);
    f.ShowModal();
}

// Creates the table that the two processing methods fill. The second group of fields exists for
// type 1 alone, since just those correlations carry an extra condition; code for type 2 must not
// touch it.
void TFrmListSitFin::InitTblVerif(int Tip)
{
    TblVerif = new TMemTable(nullptr);
    TblVerif->FieldDefs().Add("Conditie1", ftString, 200);
    TblVerif->FieldDefs().Add("Valoric1", ftString, 200);
    TblVerif->FieldDefs().Add("Verificat1", ftInteger);
    if (Tip == 1)
    {
        TblVerif->FieldDefs().Add("Conditie2", ftString, 200);
        TblVerif->FieldDefs().Add("Valoric2", ftString, 200);
        TblVerif->FieldDefs().Add("Verificat2", ftInteger);
    }
    TblVerif->CreateDataSet();
}

// Appends to Lista without clearing it, so callers pass a fresh vector. Tokens are trimmed, which
// lets EsteOp recognise an operator written with spaces around it.
void TFrmListSitFin::ParseExpresie(const String &Expr, std::vector<String> &Lista)
{
    for (const String &t : sitfin::Tokeni(Expr))
        Lista.push_back(Trim(t));
}

// Reads one cell of the work table and leaves both Manevra and Coloane positioned on the record it
// looked for, so a caller looping over either of them would lose its place.
double TFrmListSitFin::ValDinCoordonate(const String &IdentCol, const String &Rnd)
{
    // the row-number field is the last integer field; its name is its position
    String campRnd;
    for (int i = 0; i < Manevra->FieldCount(); ++i)
        if (Manevra->Fields(i)->DataType() == ftInteger || Manevra->Fields(i)->DataType() == ftLargeint)
            campRnd = Manevra->Fields(i)->FieldName();
    Manevra->Locate(campRnd, Variant(static_cast<long long>(Intreg(Rnd))));
    Coloane->Locate("IDENTIFICATORCOL", Variant(IdentCol));
    // The column's position in Coloane gives the field's position in Manevra: record 3 maps to
    // field index 2. The two must keep the same order. A null cell counts as 0.
    TField *f = Manevra->Fields(Coloane->RecNo() - 1);
    return f->IsNull() ? 0.0 : f->AsFloat();
}

// Works out the row expression inside each column, then combines the columns. With rows "10+11"
// and columns "3-4", if column 3 holds 5 and 7 and column 4 holds 2 and 1, the column text becomes
// "12-3" and the result is 9 with two decimals. An expression that cannot be evaluated gives an
// empty text.
String TFrmListSitFin::AduValoare(const String &ExprRnd, const String &ExprCol)
{
    const auto calculeazaRandurile = [&](const String &IdentCol)
    {
        std::vector<String> t;
        ParseExpresie(ExprRnd, t);
        for (size_t i = 0; i < t.size(); ++i)
        {
            if (EsteOp(t[i]))
                continue;
            const double v = ValDinCoordonate(IdentCol, t[i]);
            // A negative value after the first token gets brackets so that its sign does not run
            // into the operator before it: 5 minus -3 becomes "5-(-3)".
            t[i] = v < 0 && i > 0 ? "(" + FloatToStr(v) + ")" : FloatToStr(v);
        }
        double v = 0;
        return Valoare(Uneste(t), v) ? FloatToStr(v) : String();
    };
    std::vector<String> t;
    ParseExpresie(ExprCol, t);
    for (String &x : t)
        if (!EsteOp(x))
            x = calculeazaRandurile(x);
    double v = 0;
    return Valoare(Uneste(t), v) ? FormatFloat("#,##0.00", v) : String();
}

// Lets the server decide whether a relation holds: parameter 1 takes the text, parameter 0 gives
// back the answer after the call.
int TFrmListSitFin::Evaluare(const String &Expr)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_SITFIN.BOOL_EVALUATE");
    // Points are removed as thousands separators before the comma becomes the decimal point, so
    // "1.234,50" is sent as "1234.50". In the reverse order the decimal point would be removed
    // too. The text passed in must follow that number format.
    sp.Params()[1].SetAsString(ReplaceStr(ReplaceStr(Expr, ".", ""), ",", "."));
    sp.ExecProc();
    return sp.Params()[0].AsInteger();
}

// Writes one check row per type 1 correlation. AduValoare moves Manevra and Coloane but not
// Corelatii1, so this loop keeps its place. For row 10 against row 20 in column 3, the texts could
// be "Rd.(10)Cl.(3)=Rd.(20)Cl.(3)" and "1.234,50=1.234,50".
void TFrmListSitFin::ProcesTblVerif()
{
    for (Corelatii1->First(); !Corelatii1->Eof(); Corelatii1->Next())
    {
        const String rnd1 = Corelatii1->FieldByName("RND1")->AsString(), col1 = Corelatii1->FieldByName("COL1")->AsString(),
                     rel = Corelatii1->FieldByName("REL")->AsString(), rnd2 = Corelatii1->FieldByName("RND2")->AsString(),
                     col2 = Corelatii1->FieldByName("COL2")->AsString(), cond = Corelatii1->FieldByName("COND")->AsString();
        const bool numeric = Corelatii1->FieldByName("ISNUMERIC")->AsInteger() == 1;
        TblVerif->Append();
        const String stanga = "Rd.(" + rnd1 + ")Cl.(" + col1 + ")";
        // For a numeric correlation RND2 is itself the right-hand value, so it is copied as it
        // stands and COL2 is not used.
        if (numeric)
        {
            TblVerif->FieldByName("Conditie1")->SetAsString(stanga + rel + rnd2);
            TblVerif->FieldByName("Valoric1")->SetAsString(AduValoare(rnd1, col1) + rel + rnd2);
        }
        else
        {
            TblVerif->FieldByName("Conditie1")->SetAsString(stanga + rel + "Rd.(" + rnd2 + ")Cl.(" + col2 + ")");
            TblVerif->FieldByName("Valoric1")->SetAsString(AduValoare(rnd1, col1) + rel + AduValoare(rnd2, col2));
        }
        TblVerif->FieldByName("Verificat1")->SetAsInteger(Evaluare(TblVerif->FieldByName("Valoric1")->AsString()));
        // Without an extra condition the second group of fields is left unset. With one, all four
        // of its row and column parts must be present, or the exception stops the run before the
        // results window opens.
        if (!cond.isEmpty())
        {
            const sitfin::TRelatie r = sitfin::CitesteRelatie(cond);
            if (r.RS.isEmpty() || r.CS.isEmpty() || r.RD.isEmpty() || r.CD.isEmpty())
                throw Exception("Conditie incompleta : " + cond);
            TblVerif->FieldByName("Conditie2")->SetAsString(cond);
            TblVerif->FieldByName("Valoric2")->SetAsString(AduValoare(r.RS, r.CS) + r.Rel + AduValoare(r.RD, r.CD));
            TblVerif->FieldByName("Verificat2")->SetAsInteger(Evaluare(TblVerif->FieldByName("Valoric2")->AsString()));
        }
        TblVerif->Post();
    }
}

// Type 2 compares cells that may belong to two different statements, and the relation is always
// equality. Values come from GetValFromRndCol by statement code, not from the work table.
void TFrmListSitFin::ProcesTblVerif2()
{
    // one expression over the other's operands, each replaced by its value; 0 when it cannot be evaluated
    const auto evalueazaPeste = [](const String &Expr, const std::function<double(int64_t)> &Val)
    {
        std::vector<String> t;
        ParseExpresie(Expr, t);
        for (String &x : t)
            if (!EsteOp(x))
                x = ReplaceStr(FloatToStr(Val(Intreg(x))), ",", ".");
        double v = 0;
        return EvalMathExpr(Uneste(t), v) ? v : 0.0;
    };
    const auto getValoare = [&](int64_t CodSitFin, const String &Linie, const String &Coloana)
    {
        // The column expression is the outer one: for each column number the whole row expression
        // is evaluated, then the column results are combined. Rows "1+2" over column "4" give row
        // 1 plus row 2 of column 4. Column operands must be integers here, whereas AduValoare
        // looks them up as identifiers.
        return evalueazaPeste(Coloana,
                              [&](int64_t c)
                              {
                                  return evalueazaPeste(Linie, [&](int64_t r)
                                                        { return GetValFromRndCol(IntToStr(c), r, CodSitFin); });
                              });
    };
    for (Corelatii2->First(); !Corelatii2->Eof(); Corelatii2->Next())
    {
        const String rnd1 = Corelatii2->FieldByName("RND1")->AsString(), col1 = Corelatii2->FieldByName("COL1")->AsString(),
                     rnd2 = Corelatii2->FieldByName("RND2")->AsString(), col2 = Corelatii2->FieldByName("COL2")->AsString();
        const int64_t codF1 = Corelatii2->FieldByName("CODF1")->AsLargeInt(),
                      codF2 = Corelatii2->FieldByName("CODF2")->AsLargeInt();
        const auto parte = [](const String &Cod, const String &Rnd, const String &Col)
        { return "Form.(" + Cod + ")Rnd.(" + Rnd + ")Col.(" + Col + ")"; };
        const auto cod = [](int64_t c) { return c > 0 ? GetDenumire(c, "CODSITFIN", "CODF", "SITFIN") : String(); };
        const bool areS = codF1 > 0, areD = codF2 > 0;
        const String conditie = parte(areS ? cod(codF1) : String("???"), rnd1, col1) + "=" +
                                parte(areD ? cod(codF2) : String("???"), rnd2, col2);
        const String valoric = (areS ? FormatFloat("#,##0.00", getValoare(codF1, rnd1, col1)) : String("???")) + "=" +
                               (areD ? FormatFloat("#,##0.00", getValoare(codF2, rnd2, col2)) : String("???"));
        TblVerif->Append();
        TblVerif->FieldByName("Conditie1")->SetAsString(conditie);
        TblVerif->FieldByName("Valoric1")->SetAsString(valoric);
        TblVerif->FieldByName("Verificat1")->SetAsInteger(Evaluare(valoric));
        TblVerif->Post();
    }
}
