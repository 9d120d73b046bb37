// The condition of a type-1 correlation and its editor.
#include "accounting/charts/RelatieFrm.h"

#include "accounting/charts/SitFinExpr.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/DBGrids.h"

namespace sitfin
{
// With RS "1+2", CS "3", Rel "=", RD "4" and CD "5" the text is "Rd.(1+2)Cl.(3)=Rd.(4)Cl.(5)". A
// wholly blank relation gives an empty string instead of the bare labels and parentheses, so
// clearing the five cells clears the stored condition.
String ScrieRelatie(const TRelatie &R)
{
    if (R.RS.isEmpty() && R.CS.isEmpty() && R.Rel.isEmpty() && R.RD.isEmpty() && R.CD.isEmpty())
        return String();
    return "Rd.(" + R.RS + ")Cl.(" + R.CS + ")" + R.Rel + "Rd.(" + R.RD + ")Cl.(" + R.CD + ")";
}

TRelatie CitesteRelatie(const String &Text)
{
    TRelatie r;
    // Two-character operators are tried first: "<=" also contains "<", and with the short ones in
    // front it would be read as "<".
    for (const char *op : {"<>", "<=", ">=", "<", ">", "="})
        if (Pos(op, Text) > 0)
        {
            r.Rel = op;
            break;
        }
    // The labels, operators and opening parentheses are removed and the closing ones stay as
    // separators. "Rd.(1+2)Cl.(3)=Rd.(4)Cl.(5)" becomes ")1+2)3)4)5)" and splits into 1+2, 3, 4
    // and 5.
    String s = Text;
    for (const char *x : {"Rd.", "Cl.", "<", ">", "=", "("})
        s = ReplaceStr(s, x, "");
    s = ")" + s;
    std::vector<String> bucati;
    int start = 1;
    // The loop goes one step past the last character so that a final piece with no ")" after it is
    // closed too; the length test comes first and keeps that step from indexing the string.
    for (int i = 1; i <= Length(s) + 1; ++i)
        if (i > Length(s) || s[i - 1] == u')')
        {
            const String b = TrimLeft(Copy(s, start, i - start));
            if (!b.isEmpty())
                bucati.push_back(b);
            start = i + 1;
        }
    // Pieces are handed out by position, in the order in which ScrieRelatie writes the parts.
    // Pieces after the fourth are ignored, and parts that get none stay empty.
    String *parti[] = {&r.RS, &r.CS, &r.RD, &r.CD};
    for (size_t i = 0; i < 4 && i < bucati.size(); ++i)
        *parti[i] = bucati[i];
    return r;
}
} // namespace sitfin

namespace
{
void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// The value is thrown away; what counts is whether the text can be evaluated. Row numbers and
// column identifiers are taken as plain numbers here, and whether they exist is checked
// separately.
bool Evalueaza(const String &Text)
{
    double v = 0;
    return EvalMathExpr(Text, v);
}
} // namespace

// The relation table belongs to the caller and must already have the five fields, because the grid
// and the checks find them by name. Lin and Col are only searched, but a successful Locate moves
// their current record.
TFrmRelatie::TFrmRelatie(TDataSet *aRelTable, TDataSet *Lin, TDataSet *Col)
    : TQlvDBEditForm(Application), FRelTable(aRelTable), FLin(Lin), FCol(Col)
{
    SetName("FrmRelatie");
    CreateTitleBar();
    SetCaption("Conditie");
    SetClientSize(615, 159);
    SetPosition(poMainFormCenter);

    DSBase = new TQlvDBDataSource(this);
    DSBase->SetName("DSBase");
    DSBase->SetDataSet(FRelTable);
    grdCorelatii1 = new TQlvDBGrid(this);
    grdCorelatii1->SetName("grdCorelatii1");
    grdCorelatii1->SetParent(this);
    grdCorelatii1->SetBounds(8, 40, 599, 60);
    grdCorelatii1->SetDataSource(DSBase);
    grdCorelatii1->SetOptions(grdCorelatii1->Options() + TDBGridOptions{dgAlwaysShowEditor, dgConfirmDelete,
                                                                        dgCancelOnExit});
    grdCorelatii1->AutoAppendOnMove = false;
    const struct
    {
        const char *camp, *titlu;
        int latime;
    } coloane[] = {{"RS", "Randuri stanga", 175},
                   {"CS", " Coloane stanga", 84},
                   {"REL", "Relatie", 44},
                   {"RD", "Randuri dreapta", 175},
                   {"CD", "Coloane dreapta", 84}};
    for (const auto &c : coloane)
    {
        TColumn *col = grdCorelatii1->Columns()->Add();
        col->SetFieldName(c.camp);
        col->Title()->SetCaption(c.titlu);
        col->SetWidth(c.latime);
    }
    grdCorelatii1->OnKeyPress = [this](TObject *s, char16_t &k) { grdCorelatii1KeyPress(s, k); };

    BClose = new TQlvNiceButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(this);
    BClose->SetCaption("O&K");
    BClose->SetBounds(420, 116, 90, 30);
    BClose->SetModalResult(mrOk);
    BCancel = new TQlvNiceButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(this);
    BCancel->SetCaption("&Renunt");
    BCancel->SetBounds(516, 116, 90, 30);
    BCancel->SetModalResult(mrCancel);

    // the table outlives the editor, which takes its events back when it goes
    FRelTable->FieldByName("REL")->OnValidate = [this](TField *f) { OperatorSchimbat(f); };
    // the table keeps its single row: one appended in the grid goes at once
    DSBase->SetOnRecordChanged(
        [this](TObject *)
        {
            if (FRelTable->RecordCount() > 1)
                FRelTable->Delete();
        });
    // Abort raises a silent exception that stops the post, so a refused row stays in edit. The
    // hook is set when the dialog is built, so whatever the caller posted into the table before
    // that was not checked here.
    FRelTable->BeforePost = [this](TDataSet *)
    {
        if (!RelatieValida())
            Abort();
    };
    // Only closing with OK posts the row and reports it. On cancel the handler returns at once and
    // AfterSetRel is not called, which leaves the caller's condition as it was.
    OnCloseQuery = [this](TObject *, bool &CanClose)
    {
        if (ModalResult() != mrOk)
            return;
        try
        {
            TryToPost(FRelTable);
        }
        catch (const EAbort &)
        {
            // the check has shown its message; the row stays in edit and the dialog open
            CanClose = false;
            return;
        }
        // The callback runs inside the close query, after the post has succeeded, so it reads a
        // row that has passed the checks.
        if (AfterSetRel)
            AfterSetRel(FRelTable);
    };
    if (FRelTable->State() != dsEdit && FRelTable->State() != dsInsert)
        FRelTable->Edit();
}

TFrmRelatie::~TFrmRelatie()
{
    // Both handlers point into this form and would be called on a destroyed object if they stayed
    // on the table. FindField is used because, unlike FieldByName, it gives null instead of
    // raising when the field is gone.
    FRelTable->BeforePost = nullptr;
    if (TField *f = FRelTable->FindField("REL"))
        f->OnValidate = nullptr;
}

void TFrmRelatie::DoShow()
{
    TQlvDBEditForm::DoShow();
    grdCorelatii1->ExpandToGridWidth();
}

void TFrmRelatie::grdCorelatii1KeyPress(TObject *, char16_t &Key)
{
    TField *f = grdCorelatii1->SelectedField();
    if (!f || Key == u'\b')
        return;
    // Parentheses are not accepted in the row and column cells: ")" is what CitesteRelatie splits
    // on, so one typed inside a part would cut it in two. Keys outside the list are swallowed by
    // setting Key to 0, the clipboard shortcuts included.
    const String permise = UpperCase(f->FieldName()) == "REL" ? String("<>=") : String("0123456789-+*/");
    if (Pos(String(QChar(Key)), permise) == 0)
        Key = 0;
}

// An empty operator passes here so that the cell can be cleared; RelatieValida asks for it when
// the row is stored, unless the whole row is blank.
void TFrmRelatie::OperatorSchimbat(TField *Field)
{
    const String op = Field->AsString();
    if (op.isEmpty() || OperatorCompValid(op))
        return;
    Eroare("Operator relational gresit !");
    Abort();
}

// Each number in the expression is a row number, not a constant: "2*3" needs both row 2 and row 3
// among the lines. Blank operands are skipped, and the first row not found ends the check with its
// message.
bool TFrmRelatie::RandValid(const String &Text)
{
    for (const String &o : sitfin::Operanzi(Text))
    {
        if (o.isEmpty())
            continue;
        int64_t r = 0;
        if (!TryStrToInt64(o, r) || !FLin->Locate("RND", Variant(static_cast<long long>(r))))
        {
            Eroare(StringReplace("Rand inexistent : %s !", "%s", o));
            return false;
        }
    }
    return true;
}

// Identifiers are looked up as text, without conversion to a number, and the first unknown one is
// reported.
bool TFrmRelatie::ColoanaValida(const String &Text)
{
    for (const String &o : sitfin::Operanzi(Text))
        if (!o.isEmpty() && !FCol->Locate("IDENTIFICATORCOL", Variant(o)))
        {
            Eroare(StringReplace("Identificator de coloana inexistent : %s !", "%s", o));
            return false;
        }
    return true;
}

// A wholly blank row is valid and stands for no condition. Otherwise each part must first evaluate
// as an expression and then name existing rows or columns; the operator is looked at last, and
// only one message is shown per attempt.
bool TFrmRelatie::RelatieValida()
{
    const auto v = [this](const char *c) { return FRelTable->FieldByName(c)->AsString(); };
    if (v("RS").isEmpty() && v("CS").isEmpty() && v("REL").isEmpty() && v("RD").isEmpty() && v("CD").isEmpty())
        return true;
    const struct
    {
        const char *camp, *gresit;
        bool rand;
    } parti[] = {{"RS", "Expresie sau rand stanga gresit !", true},
                 {"CS", "Expresie sau coloana stanga gresita !", false},
                 {"RD", "Expresie sau rand dreapta gresit !", true},
                 {"CD", "Expresie sau coloana dreapta gresita !", false}};
    for (const auto &p : parti)
    {
        if (!Evalueaza(v(p.camp)))
        {
            Eroare(p.gresit);
            return false;
        }
        if (!(p.rand ? RandValid(v(p.camp)) : ColoanaValida(v(p.camp))))
            return false;
    }
    return TestAsString(FRelTable->FieldByName("REL"), String(), "Introdu operatorul relational !", nullptr);
}
