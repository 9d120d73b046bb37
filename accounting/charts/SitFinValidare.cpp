// The checks of a statement definition before it is saved: header, columns, lines and their expressions,
// budgets, both kinds of correlations and the function cells.
#include "accounting/charts/NSitFinDB.h"

#include "accounting/charts/SitFinExpr.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

String Nr(TDataSet *t)
{
    // The number shown to the user is the record's position in the table, not its RND, which may
    // be missing or duplicated when the message is needed.
    return IntToStr(t->RecNo());
}

// The message followed by the position of the record in its table.
String CuNr(const String &Msg, TDataSet *t)
{
    return Msg + "## Inregistrarea cu Nr.:" + Nr(t);
}

String CuLoc(const String &Msg, TDataSet *t)
{
    return StringReplace(Msg, "%s", Nr(t), {rfReplaceAll});
}

bool Gol(TField *f)
{
    // A text made up of spaces counts as not filled in.
    return f->IsNull() || Trim(f->AsString()).isEmpty();
}

bool Intreg(const String &s, int64_t &v)
{
    // Blanks around the number are accepted, so " 12 " reads as 12. The value in v counts just
    // when the result is true.
    return TryStrToInt64(Trim(s), v);
}

// A row operand read as a whole number; anything else is an error of the definition that ends the validation.
int64_t RandDin(const String &Operand)
{
    // The exception passes through the check that called this and reaches SitFinValidatePost,
    // which shows the collected notes and throws it on.
    int64_t v = 0;
    if (!Intreg(Operand, v))
        throw Exception("Numar de rand invalid : " + Operand);
    return v;
}

// The grid updates of a table are suspended while a check walks it.
struct Suspendat
{
    explicit Suspendat(TDataSet *t) : t(t) { t->DisableControls(); }
    // The destructor matches each DisableControls, also when a check returns early or throws.
    ~Suspendat() { t->EnableControls(); }
    TDataSet *t;
};

bool Evalueaza(const String &Expresie)
{
    double v = 0;
    // Just the success of the evaluation counts here; the computed value is dropped.
    return EvalMathExpr(Expresie, v);
}

int64_t ExistaRanduri(const String &Sql, const std::vector<String> &Valori)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText(Sql);
    // The values are bound by position as :p0, :p1 and so on, always as text. A query that
    // compares one with a number has to cast one of the two.
    for (size_t i = 0; i < Valori.size(); ++i)
        q.ParamByName("p" + IntToStr(static_cast<int>(i))).SetAsString(Valori[i]);
    q.Open();
    int64_t n = 0;
    // The rows are counted by fetching them, so a caller that needs to know just whether one
    // exists should limit the query.
    for (; !q.Eof(); q.Next())
        ++n;
    return n;
}
} // namespace

void TSitFinDB::Pagina(int Index)
{
    // The page is remembered even when no handler is set to switch to it.
    PaginaEroare = Index;
    if (SchimbaPagina)
        SchimbaPagina(Index);
}

void TSitFinDB::Focus(TField *Camp)
{
    // The field name is kept in upper case for whoever reads CampEroare after a refused save.
    CampEroare = UpperCase(Camp->FieldName());
    Camp->FocusControl();
}

bool TSitFinDB::Camp(TDataSet *t, const char *Nume, bool Esec, const String &Msg)
{
    // Esec is the failure, while the result is true when the field is fine. Callers can therefore
    // chain calls with || on the negated results and stop at the first message.
    if (!Esec)
        return true;
    Eroare(Msg);
    Focus(t->FieldByName(Nume));
    return false;
}

void TSitFinDB::SitFinValidatePost(TObject *, bool &CanPost)
{
    // The post is refused from the start, so each way out except the last line leaves it refused.
    // The page, the field and the notes of an earlier attempt are cleared as well.
    CanPost = false;
    PaginaEroare = -1;
    CampEroare.clear();
    ListaMesaje = std::make_unique<TStringList>();
    // Shows the accounts not found in the plan, gathered by TestCorelatieCuConturi, and then drops
    // the list. It runs on success too, since the notes alone don't stop the save.
    const auto arataNote = [this]()
    {
        if (ListaMesaje->Count() > 0)
        {
            std::unique_ptr<TEartNeidentif> f = std::make_unique<TEartNeidentif>(Application);
            for (int i = 0; i < ListaMesaje->Count(); ++i)
                f->Memo1->Lines()->Add(ListaMesaje->Strings(i));
            f->ShowModal();
        }
        ListaMesaje.reset();
    };
    struct TPas
    {
        bool (TSitFinDB::*Test)();
        int Pagina;
    };
    // The order matters: the correlations look up rows and column identifiers, so the columns and
    // lines are checked before them. The number is the page to open when the test fails; -1 stands
    // for the header, which has no page to switch to.
    const TPas pasi[] = {{&TSitFinDB::TestMaster, -1},      {&TSitFinDB::TestColoane, 0},
                         {&TSitFinDB::TestLinii, 1},        {&TSitFinDB::TestBugete, 1},
                         {&TSitFinDB::TestCorelatii1, 2},   {&TSitFinDB::TestCorelatii2, 3},
                         {&TSitFinDB::TestAlteCorelatii, 4}};
    try
    {
        for (const TPas &p : pasi)
            if (!(this->*p.Test)())
            {
                // The test has already shown its message, and the page is switched afterwards.
                if (p.Pagina >= 0)
                    Pagina(p.Pagina);
                arataNote();
                return;
            }
        // This question comes last, when the definition has passed the other tests, and just for
        // statements with PELUNI set to 1. Answering No refuses the save without setting a page.
        if (SitFin->FieldByName("PELUNI")->AsInteger() == 1 && !CheckColPrec())
        {
            arataNote();
            return;
        }
    }
    catch (...)
    {
        // the post is refused and the error reaches the user through the framework; the notes are not lost
        arataNote();
        throw;
    }
    arataNote();
    CanPost = true;
}

bool TSitFinDB::TestMaster()
{
    if (!TestAsString(SitFin->FieldByName("DENUMIRE"), String(), "Introdu denumirea situatiei financiare !", nullptr))
    {
        Focus(SitFin->FieldByName("DENUMIRE"));
        return false;
    }
    // a statement not stored yet has no id, so every stored statement with its code counts
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    // The statement's own stored row is left out by its id, so saving it again under the same code
    // is no clash. Any other row with that code makes the query non-empty and the test fail.
    q.SetSQLText("SELECT 1 FROM <OWNER>.SITFIN WHERE CodF = :codf AND CodSitFin IS DISTINCT FROM :cod");
    q.ParamByName("codf").SetAsString(SitFin->FieldByName("CODF")->AsString());
    if (SitFin->FieldByName("CODSITFIN")->IsNull())
        q.ParamByName("cod").SetAsFloat(-1);
    else
        q.ParamByName("cod").SetAsLargeInt(SitFin->FieldByName("CODSITFIN")->AsLargeInt());
    q.Open();
    return Camp(SitFin, "CODF", !q.Eof(), "Exista un formular in baza de date cu acelasi cod !");
}

bool TSitFinDB::TestColoane()
{
    TQlvDBDetailTable *t = SitFinCol;
    TryToPost(t);
    Suspendat s(t);
    // The clone has a position of its own. It can be walked in full for each column while t stays
    // on the record under test, which is also the one a message or Focus refers to.
    TMemTable *c = t->Clone();
    c->SetFiltered(false);
    bool areB = false;
    for (c->First(); !c->Eof(); c->Next())
        areB = areB || c->FieldByName("IDENTIFICATORCOL")->AsString() == "B";
    // Tests one column at a time: first the fields that must be filled, then the uniqueness of its
    // identifier, then the presence of a column B. The first failure ends the walk with t on that
    // record.
    for (t->First(); !t->Eof(); t->Next())
    {
        if (!Camp(t, "DENUMIRE", Gol(t->FieldByName("DENUMIRE")),
                  CuLoc("Exista inregistrari cu denumirea coloanei necompletata ! ## Inregistrarea cu Nr.: %s", t)) ||
            !Camp(t, "TIPCOL", t->FieldByName("TIPCOL")->AsInteger() == 0,
                  CuLoc("Exista inregistrari cu tip de coloana necompletata !## Inregistrarea cu Nr.: %s", t)) ||
            !Camp(t, "IDENTIFICATORCOL", Gol(t->FieldByName("IDENTIFICATORCOL")),
                  CuLoc("Exista coloane fara identificator !## Inregistrarea cu Nr.: %s", t)))
            return false;
        const String id = t->FieldByName("IDENTIFICATORCOL")->AsString();
        int n = 0;
        // The column finds itself too, so a count of 1 is normal and 2 means a duplicate.
        for (c->First(); !c->Eof(); c->Next())
            n += c->FieldByName("IDENTIFICATORCOL")->AsString() == id ? 1 : 0;
        if (n >= 2)
        {
            Eroare(CuNr("Identificatori dublicati la coloane !", t));
            return false;
        }
        if (!areB)
        {
            Eroare(CuNr("Este obligatoriu ca in formular sa existe coloana de tip # B - Numar rand  !", t));
            return false;
        }
    }
    return true;
}

bool TSitFinDB::LinieTotal(int64_t Rnd, String &Corelatie, bool &Total)
{
    TMemTable *c = SitFinLin->Clone();
    c->SetFiltered(false);
    // Lines without a row number are passed over, so that a null is not compared as a number. When
    // no line matches, Corelatie and Total keep the values the caller gave them.
    for (c->First(); !c->Eof(); c->Next())
        if (!c->FieldByName("RND")->IsNull() && c->FieldByName("RND")->AsLargeInt() == Rnd)
        {
            Corelatie = c->FieldByName("CORELATIE")->AsString();
            Total = c->FieldByName("TOTAL")->AsInteger() == 1;
            return true;
        }
    return false;
}

bool TSitFinDB::TestRndCircular(int64_t Rnd, std::vector<int64_t> &Vizitate)
{
    String corelatie;
    bool total = false;
    // The result is true when no circularity is found, the opposite of TestRnd in the totals code.
    // A row that names no line can't lead back, so it passes.
    if (!LinieTotal(Rnd, corelatie, total))
        return true;
    // With 10 = "20+5" and 20 = "10", the list grows to 10, 20; then 10 is reached again and false
    // travels back through both calls.
    if (std::find(Vizitate.begin(), Vizitate.end(), Rnd) != Vizitate.end())
        return false;
    Vizitate.push_back(Rnd);
    for (const String &o : sitfin::Operanzi(corelatie))
    {
        // a bracketed constant names no row
        if (StartsStr("[", o) || o.isEmpty())
            continue;
        // An operand that is no whole number throws here and ends the validation, whereas the test
        // made at load time skips it.
        const int64_t r = RandDin(o);
        String alta;
        bool esteTotal = false;
        // The walk goes on through total lines alone, because the expressions of the other lines
        // name accounts and not rows.
        if (LinieTotal(r, alta, esteTotal) && esteTotal && !TestRndCircular(r, Vizitate))
            return false;
    }
    return true;
}

bool TSitFinDB::TestTotal(const String &Expresie)
{
    for (const String &o : sitfin::Operanzi(Expresie))
    {
        if (o.isEmpty())
            return false;
        // A bracket on one side alone is an error: "[100]" passes as a constant, "[100" does not.
        if (StartsStr("[", o) != EndsStr("]", o))
        {
            Eroare("Expresie de total incorecta !``");
            return false;
        }
    }
    return true;
}

bool TSitFinDB::TestLinii()
{
    TQlvDBDetailTable *t = SitFinLin;
    // The grid stays still for the whole walk, which would otherwise scroll through the lines.
    Suspendat s(t);
    TMemTable *c = t->Clone();
    c->SetFiltered(false);
    for (t->First(); !t->Eof(); t->Next())
    {
        TField *rnd = t->FieldByName("RND");
        // The null test comes first because the comparisons with 0 below need a real number.
        if (rnd->IsNull())
        {
            Eroare(CuNr("Exista inregistrari de linii fara rand completat !", t));
            Focus(rnd);
            return false;
        }
        if (!Camp(t, "RND", rnd->AsLargeInt() == 0, CuNr("Exista inregistrari cu rand 0 !", t)) ||
            !Camp(t, "RND", rnd->AsLargeInt() < 0,
                  CuLoc("Exista inregistrari de linii cu rand negativ !## Inregistrarea cu Nr.: %s", t)))
            return false;
        int n = 0;
        // The count includes the line itself, and lines with no number yet are left out of it.
        for (c->First(); !c->Eof(); c->Next())
            n += !c->FieldByName("RND")->IsNull() && c->FieldByName("RND")->AsLargeInt() == rnd->AsLargeInt() ? 1 : 0;
        if (n >= 2)
        {
            Eroare(CuNr("Exista inregistrari de linii cu randuri duplicate  !", t));
            return false;
        }
        const String corelatie = t->FieldByName("CORELATIE")->AsString();
        if (t->FieldByName("TOTAL")->AsInteger() == 1 && !corelatie.isEmpty())
        {
            // The three tests of a total build on one another: the brackets are paired, then the
            // text can be evaluated, then the rows it names are followed. Total lines with an
            // empty expression skip them.
            if (!TestTotal(corelatie))
                return false;
            // The row numbers themselves are evaluated here, so "10+[5]" is tried as "10+5". This
            // proves that the expression is well formed and says nothing about the value of the
            // total.
            if (!Evalueaza(ReplaceStr(ReplaceStr(corelatie, "[", ""), "]", "")))
            {
                Eroare("Expresie gresita in corelatie !");
                return false;
            }
            // The list starts empty for each total, so rows visited for one line don't count
            // against the next.
            std::vector<int64_t> vizitate;
            if (!TestRndCircular(rnd->AsLargeInt(), vizitate))
            {
                Eroare("Totalul din randul: " + rnd->AsString() + " #genereaza circularitate in calcul");
                return false;
            }
        }
        // Lines with TOTAL 0 hold accounts and references to other statements, so they are checked
        // by a different reader than the totals.
        if (t->FieldByName("TOTAL")->AsInteger() == 0 && !TestCorelatieCuConturi(corelatie))
        {
            Eroare(CuLoc("Exista randuri cu expresia din corelatie invalida !## Inregistrarea cu Nr.: %s", t));
            return false;
        }
    }
    return true;
}

bool TSitFinDB::IndicatorValid(const String &Txt)
{
    int64_t codf = 0, rnd = 0, col = 0;
    // The three parts are read first, and a text that can't be split into them is refused without
    // a query.
    if (!sitfin::CitesteIndicator(Txt, codf, rnd, col))
        return false;
    // The joins give one row for each matching pair of column and line. Exactly one is asked for:
    // 0 means that the statement, the row or the column is missing, and more than one that the
    // reference is ambiguous.
    return ExistaRanduri("SELECT 1 FROM <OWNER>.SITFIN s JOIN <OWNER>.SITFINCOL c ON c.CodSitFin = s.CodSitFin "
                         "JOIN <OWNER>.SITFINLIN l ON l.CodSitFin = s.CodSitFin WHERE s.CodF = :p0 "
                         "AND l.Rnd = CAST(:p1 AS numeric) AND c.IdentificatorCol = :p2",
                         {IntToStr(codf), IntToStr(rnd), IntToStr(col)}) == 1;
}

bool TSitFinDB::TestCorelatieCuConturi(const String &FExpresie)
{
    // The expression is rebuilt with a number in place of each account and reference, and the
    // result is handed to the evaluator. Its value means nothing; the test is whether it can be
    // computed.
    String text;
    for (const String &t : sitfin::Tokeni(FExpresie))
    {
        if (Length(t) == 1 && sitfin::EsteOperator(t[0]))
            text += t;
        else if (StartsStr("[", t))
        {
            // A reference must point to a stored statement, row and column, otherwise the line is
            // invalid. This is stricter than for accounts, where a missing one just adds a note.
            if (!IndicatorValid(t))
                return false;
            // Copy drops the first and last character, the brackets, and the marks F., R. and C.
            // are removed so that digits remain for the evaluator.
            text += ReplaceStr(ReplaceStr(ReplaceStr(Copy(t, 2, Length(t) - 2), "F.", ""), "R.", ""), "C.", "");
        }
        else if (sitfin::EsteCont(t))
        {
            const String simbol = sitfin::SimbolCont(t);
            // The symbol is looked up in upper case, in the chart of accounts chosen by TIPPLAN in
            // the header.
            const int64_t cod = GetCodContBySimbol(UpperCase(simbol),
                                                   static_cast<uint8_t>(SitFin->FieldByName("TIPPLAN")->AsInteger()));
            if (cod < 1)
            {
                const String nota = simbol + " nu se regaseste in planul de conturi";
                // An account named by several lines is noted once. The list exists just while
                // SitFinValidatePost runs, hence the null test.
                if (ListaMesaje && ListaMesaje->IndexOf(nota) < 0)
                    ListaMesaje->Add(nota);
            }
            // An account that is not found counts as 0 here. A negative code is raised to 0 too,
            // so that it can't put a second sign after an operator.
            text += IntToStr(std::max<int64_t>(cod, 0));
        }
        else
            text += t;
    }
    return Evalueaza(text);
}

bool TSitFinDB::TestBugete()
{
    TryToPost(SitFinBuget);
    TQlvDBDetailTable *l = SitFinLin, *b = SitFinBuget;
    Suspendat sl(l), sb(b);
    // The budgets are normally filtered to the current line. The filter is lifted so that the rows
    // of each line can be reached, and FiltreazaBugete sets it again at the end.
    b->SetFiltered(false);
    bool ok = true;
    Variant gresit;
    for (l->First(); ok && !l->Eof(); l->Next())
    {
        const int64_t linie = l->FieldByName("CODSITFINLIN")->AsLargeInt();
        for (b->First(); ok && !b->Eof(); b->Next())
        {
            // Budget rows are matched to the line by hand, since the filter is off.
            if (b->FieldByName("CODSITFINLIN")->AsLargeInt() != linie)
                continue;
            const int an = b->FieldByName("AN")->AsInteger(), luna = b->FieldByName("LUNA")->AsInteger();
            if (an == 0 || luna == 0)
            {
                ok = false;
                Eroare(an == 0 ? "An necompletat !" : "Luna necompletata !");
                CampEroare = an == 0 ? "AN" : "LUNA";
            }
            else
            {
                int n = 0;
                TMemTable *c = b->Clone();
                c->SetFiltered(false);
                // A month may appear once per line and year. The row counts itself, so 2 means
                // that the same line, year and month were entered twice.
                for (c->First(); !c->Eof(); c->Next())
                    n += c->FieldByName("CODSITFINLIN")->AsLargeInt() == linie &&
                                 c->FieldByName("AN")->AsInteger() == an && c->FieldByName("LUNA")->AsInteger() == luna
                             ? 1
                             : 0;
                if (n >= 2)
                {
                    ok = false;
                    Eroare("Luna multiplicata !");
                }
            }
            // The id is saved at once because the loop still calls Next before it sees that ok is
            // false, which moves b off the faulty row.
            if (!ok)
                gresit = b->FieldByName("CODSITFINBUGET")->Value();
        }
        // Leaving here, before Next, keeps SitFinLin on the line that owns the faulty budget.
        if (!ok)
            break;
    }
    // The filter follows the current line, so after an error it shows the budgets of the faulty
    // line and Locate can find the row among them.
    FiltreazaBugete();
    if (!ok && !gresit.IsNull())
        b->Locate("CODSITFINBUGET", gresit);
    return ok;
}

void TSitFinDB::FiltreazaBugete()
{
    // Eof and Bof are both true just on an empty table. With no line, or a line without an id, -1
    // is written so that the filter remains a complete comparison.
    const String linie = SitFinLin->Eof() && SitFinLin->Bof() ? String("-1") : SitFinLin->FieldByName("CODSITFINLIN")->AsString();
    SitFinBuget->SetFilter("CODSITFINLIN = " + (linie.isEmpty() ? String("-1") : linie));
    SitFinBuget->SetFiltered(true);
}

bool TSitFinDB::RanduriExista(const String &Text, int Tip)
{
    // Tip 1 asks for a plain number, with decimals allowed, and Tip 0 for rows of this statement.
    // Any other value passes unchecked.
    if (Tip == 1)
    {
        double v = 0;
        return TryStrToFloat(Trim(Text), v);
    }
    if (Tip != 0)
        return true;
    TMemTable *c = SitFinLin->Clone();
    c->SetFiltered(false);
    const auto exista = [c](int64_t r)
    {
        for (c->First(); !c->Eof(); c->Next())
            if (!c->FieldByName("RND")->IsNull() && c->FieldByName("RND")->AsLargeInt() == r)
                return true;
        return false;
    };
    int64_t v = 0;
    // A single number is looked up directly; anything else is split, so "10+20" needs both row 10
    // and row 20. An operand that is no whole number throws through RandDin.
    if (Intreg(Text, v))
        return exista(v);
    for (const String &o : sitfin::Operanzi(Text))
        if (!o.isEmpty() && !exista(RandDin(o)))
            return false;
    return true;
}

bool TSitFinDB::ColoaneExista(const String &Text)
{
    TMemTable *c = SitFinCol->Clone();
    c->SetFiltered(false);
    const auto exista = [c](const String &id)
    {
        for (c->First(); !c->Eof(); c->Next())
            if (c->FieldByName("IDENTIFICATORCOL")->AsString() == id)
                return true;
        return false;
    };
    int64_t v = 0;
    // Identifiers are compared as text, even when they look like numbers, so "01" does not match a
    // column "1".
    if (Intreg(Text, v))
        return exista(Trim(Text));
    for (const String &o : sitfin::Operanzi(Text))
        if (!o.isEmpty() && !exista(o))
            return false;
    return true;
}

bool TSitFinDB::TestCorelatii1()
{
    TQlvDBDetailTable *t = Corelat1;
    Suspendat s(t);
    const String p = "Exista inregistrari de corelatii tip 1 ";
    for (t->First(); !t->Eof(); t->Next())
    {
        // With ISNUMERIC set to 1 the right side is a fixed number: RND2 must read as a number,
        // and COL2 is neither required nor looked up.
        const bool numeric = t->FieldByName("ISNUMERIC")->AsInteger() == 1;
        const String rel = Trim(t->FieldByName("REL")->AsString());
        struct TCaz
        {
            bool Esec;
            String Msg;
        };
        // each condition is only read when the ones before it passed
        const auto pas = [&](int i) -> TCaz
        {
            switch (i)
            {
            case 0: return {Gol(t->FieldByName("RND1")), "cu rand stanga necompletat !"};
            case 1: return {Gol(t->FieldByName("COL1")), "cu coloana stanga necompletata !"};
            case 2: return {Gol(t->FieldByName("RND2")), "cu rand dreapta necompletat !"};
            case 3: return {!numeric && Gol(t->FieldByName("COL2")), "cu coloana dreapta necompletata !"};
            case 4: return {rel.isEmpty(), "cu operatorul de comparatie necompletat !"};
            case 5: return {!OperatorCompValid(rel), "cu operatorul de comparatie invalid !"};
            case 6:
                return {!RanduriExista(t->FieldByName("RND1")->AsString(), 0),
                        "cu randuri din expresia Rand stanga sau rand stanga invalid !"};
            case 7: return {!ColoaneExista(t->FieldByName("COL1")->AsString()), "cu coloana stanga necompletata !"};
            case 8:
                return {!RanduriExista(t->FieldByName("RND2")->AsString(), numeric ? 1 : 0),
                        "cu randuri din expresia Rand dreapta sau rand dreapta invalid !"};
            default:
                return {!numeric && !ColoaneExista(t->FieldByName("COL2")->AsString()),
                        "cu coloana dreapta necompletata !"};
            }
        };
        // The bound has to match the number of cases in pas, since a larger index falls into the
        // default branch.
        for (int i = 0; i < 10; ++i)
        {
            const TCaz c = pas(i);
            if (c.Esec)
            {
                Eroare(CuNr((i == 6 ? String("'") : String()) + p + c.Msg, t));
                return false;
            }
        }
    }
    return true;
}

bool TSitFinDB::StocatCorect(int64_t Cod, const String &Randuri, const String &Coloane)
{
    // Rows and columns are looked up in the database and not in the tables being edited, because a
    // side may name a statement that is not open.
    const String baza = "SELECT 1 FROM <OWNER>.SITFIN s JOIN <OWNER>.SITFINCOL c ON c.CodSitFin = s.CodSitFin "
                        "JOIN <OWNER>.SITFINLIN l ON l.CodSitFin = s.CodSitFin WHERE s.CodSitFin = CAST(:p0 AS numeric) ";
    const auto toate = [&](const String &Text, const String &Conditie)
    {
        int64_t v = 0;
        std::vector<String> valori;
        // Each operand gets its own query, so "10+20" asks for row 10 and then for row 20. An
        // empty text gives no operands and passes, which is why the fields are tested for content
        // before this is called.
        if (Intreg(Text, v))
            valori.push_back(Trim(Text));
        else
            for (const String &o : sitfin::Operanzi(Text))
                if (!o.isEmpty())
                    valori.push_back(o);
        for (const String &x : valori)
            if (ExistaRanduri(baza + Conditie + " LIMIT 1", {IntToStr(Cod), x}) == 0)
                return false;
        return true;
    };
    // The row number is turned into text in the query because the operand is bound as text.
    return toate(Randuri, "AND l.Rnd::text = :p1") && toate(Coloane, "AND c.IdentificatorCol = :p1");
}

bool TSitFinDB::TestCorelatii2()
{
    TQlvDBDetailTable *t = Corelat2;
    Suspendat s(t);
    const auto exista = [](int64_t cod)
    { return ExistaRanduri("SELECT 1 FROM <OWNER>.SITFIN WHERE CodSitFin = CAST(:p0 AS numeric)", {IntToStr(cod)}) > 0; };
    const String p = "Exista inregistrari de corelatii tip 2 ";
    for (t->First(); !t->Eof(); t->Next())
    {
        const String rnd2 = t->FieldByName("RND2")->AsString();
        // Checks a row or column field: it must be filled and must evaluate. Whether the rows and
        // columns it names exist is left to StocatCorect.
        const auto expr = [&](const char *Camp, const String &Gol_, const String &Gresit) -> bool
        {
            if (Gol(t->FieldByName(Camp)))
            {
                Eroare(p + Gol_);
                return false;
            }
            if (!Evalueaza(t->FieldByName(Camp)->AsString()))
            {
                Eroare(StringReplace(Gresit, "%s", rnd2, {rfReplaceAll}));
                return false;
            }
            return true;
        };
        // Checks the statement code of one side: it must be filled and belong to a stored
        // statement.
        const auto formular = [&](const char *Camp, const String &Gol_, const String &Gresit)
        {
            if (!TestAsInteger(t->FieldByName(Camp), 0, Gol_, nullptr))
            {
                Focus(t->FieldByName(Camp));
                return false;
            }
            if (!exista(t->FieldByName(Camp)->AsLargeInt()))
            {
                Eroare(Gresit);
                return false;
            }
            return true;
        };
        // The left side is checked in full before the right one, and || stops at the first
        // failure, so the user gets one message at a time.
        if (!formular("CODF1", p + "cu formular stanga necompletat !",
                      "Corelatii de tip 2 ## Exista inregistrari cu formular stanga incorect !") ||
            !expr("RND1", "cu rand stanga necompletat !",
                  "Expresie sau valoare gresita in corelatii 2 - rand stanga ! #Randul : %s") ||
            !expr("COL1", "cu coloana stanga necompletata !",
                  "Expresie sau valoare gresita in corelatii 2 - coloana stanga ! #Randul : %s") ||
            !formular("CODF2", p + "cu formular dreapta necompletat !",
                      "Corelatii de tip 2 ## Exista inregistrari cu formular dreapta incorect !") ||
            !expr("RND2", "cu rand dreapta necompletat !",
                  "Expresie sau valoare gresita in corelatii 2 - rand dreapta ! #Randul : %s") ||
            !expr("COL2", "cu coloana dreapta necompletata !",
                  "Expresie sau valoare gresita in corelatii 2 - coloana dreapta ! #Randul : %s"))
            return false;
        // This comes last because it needs valid statement codes and filled expressions on both
        // sides.
        if (!StocatCorect(t->FieldByName("CODF1")->AsLargeInt(), t->FieldByName("RND1")->AsString(),
                          t->FieldByName("COL1")->AsString()) ||
            !StocatCorect(t->FieldByName("CODF2")->AsLargeInt(), rnd2, t->FieldByName("COL2")->AsString()))
        {
            Eroare("Corelatii 2 : inregistrari eronate in formular !");
            return false;
        }
    }
    return true;
}

bool TSitFinDB::TestAlteCorelatii()
{
    TQlvDBDetailTable *t = SitFinAlte;
    Suspendat s(t);
    for (t->First(); !t->Eof(); t->Next())
    {
        if (!TestAsString(t->FieldByName("FUNCTIE"), String(), "Defineste functia asociata !", nullptr))
        {
            Focus(t->FieldByName("FUNCTIE"));
            return false;
        }
        // The row is tested before the column, with the same check for both; the focus goes to the
        // field that failed.
        for (const auto &[camp, msg] : {std::pair{"RAND", "Rand neselectat !"}, {"COLOANA", "Coloana neselectata !"}})
            if (!TestAsInteger(t->FieldByName(camp), 0, msg, nullptr))
            {
                Focus(t->FieldByName(camp));
                return false;
            }
    }
    return true;
}

bool TSitFinDB::CheckColPrec()
{
    // A column still being edited is posted first, so that its type is counted.
    TryToPost(SitFinCol);
    static const int prec[] = {9, 10, 11, 15, 16, 17, 21, 22, 23, 27, 28, 29};
    TMemTable *c = SitFinCol->Clone();
    c->SetFiltered(false);
    bool are = false;
    // One column with a type from the list is enough, so the walk stops at the first one found.
    for (c->First(); !are && !c->Eof(); c->Next())
        are = std::find(std::begin(prec), std::end(prec), c->FieldByName("TIPCOL")->AsInteger()) != std::end(prec);
    if (!are)
        return true;
    // This is a warning and not an error: Yes lets the save go on, and No, the default button,
    // refuses it.
    return MultiLangMsgDlg("Coloanele definite in perioada precedenta#nu se vor lua in calcul la listare##Continui ?",
                           String(), mtWarning, taCenter, {mbYes, mbNo}, mbNo, 0) == qmrYes;
}
