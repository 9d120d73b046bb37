/*
 * Lets the user assemble a formula from accounts, statement cells, operators and numbers, and
 * checks it before the dialog closes with OK. The constructor splits the incoming expression into
 * tokens, and DoShow joins them into the memo. Account and cell picks pass through
 * InsereazaReferinta, which adds an operator where needed, then Insereaza, which writes at
 * CursorPos. That position is shared by the editing handlers and must be refreshed whenever the
 * caret moves in the memo. On OK, ExprValida rewrites FExpresie from the memo and decides whether
 * the window may close.
 */
#include "accounting/charts/ExprContabilaFrm.h"

#include "accounting/charts/NContAuxReguli.h"
#include "accounting/charts/NSitFinDB.h"
#include "accounting/charts/SitFinExpr.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Working month as a number, or 0 when no session month exists. With 0, ContInactiv finds no
// account inactive, because its dates must be above 0 and not above this value.
int32_t LunaLucru()
{
    return g_AnLuna ? g_AnLuna->Lucru().Cod() : 0;
}

// A missing field and a null both read as 0. Where a missing column must not look like a stored 0,
// callers test FindField first.
int64_t Camp(TDataSet *Rand, const char *Nume)
{
    TField *f = Rand->FindField(Nume);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
} // namespace

TFrmExprContabila::TFrmExprContabila(const String &aExpresie, int aTipPlan, int aTip)
    : TQlvTitleForm(Application), FExpresie(aExpresie), TipPlan(aTipPlan), Tip(aTip)
{
    SetName("FrmExprContabila");
    CreateTitleBar();
    SetCaption("Editor expresie contabila");
    SetClientSize(760, 470);
    SetPosition(poMainFormCenter);

    chkCont = new TCheckBox(this);
    chkCont->SetName("chkCont");
    chkCont->SetParent(this);
    chkCont->SetCaption("Cont contabil / Identificator contabil");
    chkCont->SetBounds(8, 36, 300, 20);
    pCont = new TPanel(this);
    pCont->SetName("pCont");
    pCont->SetParent(this);
    pCont->SetBounds(8, 60, 440, 400);
    pIdentificator = new TPanel(this);
    pIdentificator->SetName("pIdentificator");
    pIdentificator->SetParent(this);
    pIdentificator->SetBounds(8, 60, 440, 400);
    // The two panels occupy the same rectangle, so exactly one is made visible: the chart of
    // accounts when checked, the cell picker otherwise.
    chkCont->OnClick = [this](TObject *)
    {
        pCont->SetVisible(chkCont->Checked());
        pIdentificator->SetVisible(!chkCont->Checked());
    };

    DSPlan = new TDataSource(this);
    grdPlan = new TQlvDBGrid(this);
    grdPlan->SetName("grdPlan");
    grdPlan->SetParent(pCont);
    grdPlan->SetBounds(2, 2, 436, 360);
    grdPlan->SetDataSource(DSPlan);
    grdPlan->SetReadOnly(true);
    static_cast<TQlvDBColumn *>(AdaugaColoana(grdPlan, "SIMBOL", "Simbol", 100))->SetTreeColumn(true);
    AdaugaColoana(grdPlan, "DEN_CONT", "Descriere", 260);
    AdaugaColoana(grdPlan, "TIP", "Tip", 50);
    grdPlan->OnDblClick = [this](TObject *) { InsereazaCont(); };
    grdPlan->OnCheckNodeType = [this](TObject *, TColumn *, int ACol, int, bool &IsLeaf, int &Level)
    {
        if (ACol != 0 || !PlanConturi || PlanConturi->IsEmpty())
            return;
        // as in every chart view: the flag marks an account with analytics ("forbidden" glyph unless the icon
        // says otherwise)
        IsLeaf = Camp(PlanConturi, "COPIL") > 0;
        // NIVEL counts from 1 and the grid from 0: level 1 becomes 0 and level 3 becomes 2. A
        // missing level would give -1 and is raised to 0.
        Level = std::max<int>(0, int(Camp(PlanConturi, "NIVEL")) - 1);
    };
    grdPlan->OnDrawTreeIcon = [this](TObject *, TCanvas *Canvas, TBitmap *Bitmap, TColumn *, int, int, bool, int,
                                     bool &Painted)
    {
        if (PlanConturi && !PlanConturi->IsEmpty())
            Painted = PicteazaGlifaCont(Canvas, Bitmap, GlifaCont(PlanConturi));
    };
    grdPlan->OnDrawACell = [this](TObject *, TCanvas *Canvas, const TRect &, int DataCol, TColumn *, uint32_t, bool &)
    {
        // The FindField test matters because Camp returns 0 for an absent column, which would turn
        // the whole chart grey. Column 0 is left to the tree drawing.
        if (DataCol != 0 && PlanConturi && !PlanConturi->IsEmpty() && PlanConturi->FindField("ACTIV") &&
            Camp(PlanConturi, "ACTIV") == 0)
            TextGriCont(Canvas);
    };
    rDebit = new TRadioButton(this);
    rDebit->SetName("rDebit");
    rDebit->SetParent(pCont);
    rDebit->SetCaption("Debit");
    rDebit->SetBounds(8, 370, 80, 20);
    // TipCont is the letter InsereazaCont puts after the account, D for debit and C for credit.
    rDebit->OnClick = [this](TObject *) { TipCont = "D"; };
    rCredit = new TRadioButton(this);
    rCredit->SetName("rCredit");
    rCredit->SetParent(pCont);
    rCredit->SetCaption("Credit");
    rCredit->SetBounds(100, 370, 80, 20);
    rCredit->OnClick = [this](TObject *) { TipCont = "C"; };

    const auto buton = [this](TWinControl *p, const char *Name, const String &Caption, int L, int T, int W)
    {
        auto *b = new TButton(this);
        b->SetName(Name);
        b->SetParent(p);
        b->SetCaption(Caption);
        b->SetBounds(L, T, W, 26);
        return b;
    };
    bFormular = buton(pIdentificator, "bFormular", "Formular", 8, 8, 420);
    bRnd = buton(pIdentificator, "bRnd", "Numar rand", 8, 40, 420);
    bCol = buton(pIdentificator, "bCol", "Identificator coloana", 8, 72, 420);
    QlvNiceButton1 = buton(pIdentificator, "QlvNiceButton1", "Adauga Indentificator", 8, 110, 200);
    QlvNiceButton1->OnClick = [this](TObject *) { AdaugaIdentificator(); };
    // the lookups: the statement, then its rows and columns
    const auto cauta = [this](TDataSet *View, TControl *Sub, int64_t Cod, std::function<void(TDataSet *)> Ales)
    {
        TQlvDBDataViewProps *p = View ? GetDataViewProps(View) : nullptr;
        if (!p)
            return;
        // Ales is captured by value, since the handler is stored in the view's properties and must
        // not refer to a parameter of this lambda.
        p->OnChoose = [Ales](QChar &, TDataSet *d, bool &ok)
        {
            ok = true;
            Ales(d);
        };
        QChar k;
        p->ShowSearch(k, Sub, 0, Cod, 0);
    };
    bFormular->OnClick = [this, cauta](TObject *)
    {
        if (!SitFinDB)
            return;
        // The view belongs to this click: the smart pointer frees it once the search returns. Tip
        // decides which of the two statement views is searched.
        std::unique_ptr<TDataSet> v((Tip != 0 ? SitFinDB->ViewMic1 : SitFinDB->ViewMic)->GetView(0));
        cauta(v.get(), bFormular, Identificator->FieldByName("CodSitFin")->AsLargeInt(),
              [this](TDataSet *d)
              { AlegeFormular(d->FieldByName("CODSITFIN")->AsLargeInt(), d->FieldByName("CODF")->AsString()); });
    };
    bRnd->OnClick = [this, cauta](TObject *)
    {
        // Rows depend on the chosen statement, so nothing opens while the code is still 0. The
        // column picker has the same condition.
        if (!SitFinDB || Identificator->FieldByName("CodSitFin")->AsLargeInt() == 0)
            return;
        std::unique_ptr<TDataSet> v(SitFinDB->ViewMicLinii->GetView(0));
        cauta(v.get(), bRnd, Identificator->FieldByName("Rnd")->AsLargeInt(),
              [this](TDataSet *d)
              {
                  AlegeRnd(d->FieldByName("RND")->AsLargeInt());
                  // AlegeRnd stores just the number, so the caption with the row's name is set
                  // here; AlegeCol sets its own caption.
                  bRnd->SetCaption(d->FieldByName("RND")->AsString() + " - " + d->FieldByName("DENUMIRE")->AsString());
              });
    };
    bCol->OnClick = [this, cauta](TObject *)
    {
        if (!SitFinDB || Identificator->FieldByName("CodSitFin")->AsLargeInt() == 0)
            return;
        std::unique_ptr<TDataSet> v(SitFinDB->ViewMicColoane->GetView(0));
        cauta(v.get(), bCol, Identificator->FieldByName("IdentificatorCol")->AsLargeInt(),
              [this](TDataSet *d) { AlegeCol(StrToInt64(d->FieldByName("IDENTIFICATORCOL")->AsString())); });
    };

    // Group 1 makes the four operators exclude one another, so the pressed one shows the current
    // operator. Group 0 leaves the parentheses as plain push buttons.
    const auto viteza = [this](const char *Name, const String &Caption, int L, int Grup)
    {
        auto *b = new TSpeedButton(this);
        b->SetName(Name);
        b->SetParent(this);
        b->SetCaption(Caption);
        b->SetBounds(L, 60, 34, 30);
        b->SetGroupIndex(Grup);
        return b;
    };
    BPlus = viteza("BPlus", "+", 460, 1);
    BMinus = viteza("BMinus", "-", 496, 1);
    BOri = viteza("BOri", "*", 532, 1);
    BPe = viteza("BPe", "/", 568, 1);
    SpeedButton1 = viteza("SpeedButton1", "(", 620, 0);
    BRPar = viteza("BRPar", ")", 656, 0);
    for (TSpeedButton *b : {BPlus, BMinus, BOri, BPe})
    {
        // One click merely selects the operator that later references will use; a double click
        // also writes it into the text.
        b->OnClick = [this, b](TObject *) { SeteazaOperator(b->Caption()); };
        b->OnDblClick = [this, b](TObject *)
        {
            // Speed buttons do not take the focus, so the memo's OnExit has not run and the caret
            // must be read here.
            CursorPos = MExpresie->SelStart();
            Insereaza(b->Caption());
        };
    }
    for (TSpeedButton *b : {SpeedButton1, BRPar})
        b->OnClick = [this, b](TObject *)
        {
            CursorPos = MExpresie->SelStart();
            Insereaza(b->Caption());
        };
    MExpresie = new TMemo(this);
    MExpresie->SetName("MExpresie");
    MExpresie->SetParent(this);
    MExpresie->SetBounds(460, 96, 290, 120);
    // the memo's text is the expression itself, without a line end after it
    MExpresie->Lines()->SetTrailingLineBreak(false);
    // Ordinary buttons take the focus when clicked, and this saves the caret before their handler
    // inserts at CursorPos.
    MExpresie->OnExit = [this](TObject *) { CursorPos = MExpresie->SelStart(); };
    for (int i = 0; i < 10; ++i)
    {
        // Gives 1 to 9 and then 0: i = 0 is 1, i = 9 is 10 % 10 = 0. The 0 lands at the left of
        // the fourth row, 226 + 3 * 34 = 328, level with the decimal point.
        const int cifra = (i + 1) % 10;
        // GCC 12 at -O3 sees an impossible length in the inlined insert of `"B" + std::string&&` (a false
        // positive of that compiler, GCC bugs 105329 and 105651: -Wstringop-overflow with the precompiled
        // headers, -Wrestrict without them); off for this statement only
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
        TButton *b = buton(this, ("B" + std::to_string(cifra)).c_str(), IntToStr(cifra), 460 + (i % 3) * 44,
                           226 + (i / 3) * 34, 40);
#pragma GCC diagnostic pop
        b->OnClick = [this, b](TObject *) { Insereaza(b->Caption()); };
        Cifre.push_back(b);
    }
    BPunct = buton(this, "BPunct", ".", 504, 328, 40);
    BPunct->OnClick = [this](TObject *) { Insereaza("."); };
    bDel = buton(this, "bDel", "<--", 600, 226, 60);
    bDel->OnClick = [this](TObject *) { StergeCaracter(); };
    bClear = buton(this, "bClear", "C", 600, 260, 60);
    bClear->OnClick = [this](TObject *)
    {
        // Text, saved position and caret are reset together; a stale CursorPos would no longer
        // match the empty memo.
        MExpresie->Lines()->SetText(String());
        CursorPos = 0;
        MExpresie->SetSelStart(0);
    };
    BOK = new TQlvNiceButton(this);
    BOK->SetName("BOK");
    BOK->SetParent(this);
    BOK->SetCaption("O&K");
    BOK->SetBounds(560, 430, 90, 30);
    BOK->SetModalResult(mrOk);
    BRenunt = new TQlvNiceButton(this);
    BRenunt->SetName("BRenunt");
    BRenunt->SetParent(this);
    BRenunt->SetCaption("&Renunt");
    BRenunt->SetBounds(656, 430, 90, 30);
    BRenunt->SetModalResult(mrCancel);
    OnCloseQuery = [this](TObject *, bool &CanClose)
    {
        // Validation applies to OK alone, so cancelling works with an unfinished formula.
        // ExprValida also stores the rewritten text in FExpresie.
        if (ModalResult() == mrOk && !ExprValida())
        {
            MultiLangMsgDlg("Expresie matematica invalida !", String(), mtError, taCenter, {mbOK}, mbOK, 0);
            CanClose = false;
        }
    };

    ProceseazaExpresia();
    InitPlanConturi();
    Operator = "+";
    TipCont = "D";
    rDebit->SetChecked(true);
    // Holds one record with the cell being picked; 0 in a field means not chosen yet. The pickers
    // and TestIdentificator rely on that record being there, so it is posted once here and later
    // edited.
    Identificator = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"CodSitFin", "Rnd", "IdentificatorCol", "CodF"})
        Identificator->FieldDefs().Add(c, ftLargeint);
    Identificator->CreateDataSet();
    Identificator->Append();
    for (int i = 0; i < 4; ++i)
        Identificator->Fields(i)->SetAsLargeInt(0);
    Identificator->Post();
}

TFrmExprContabila::~TFrmExprContabila()
{
    // Detach first, so the source does not keep pointing at a deleted table. PlanConturi has no
    // owner and is freed by hand.
    DSPlan->SetDataSet(nullptr);
    delete PlanConturi;
}

bool TFrmExprContabila::EsteOperator(QChar c)
{
    return sitfin::EsteOperator(c);
}

bool TFrmExprContabila::EsteCont(const String &Txt)
{
    return sitfin::EsteCont(Txt);
}

bool TFrmExprContabila::EsteIndicator(const String &Txt)
{
    return sitfin::EsteIndicator(Txt);
}

void TFrmExprContabila::ProceseazaExpresia()
{
    TokenList = sitfin::Tokeni(FExpresie);
}

void TFrmExprContabila::InitPlanConturi()
{
    PlanConturi = new TQlvDBSQLTable(nullptr);
    PlanConturi->SetConnection(Qlv32_MainSQLConnection);
    // TipPlan selects the chart: 1 and 2 have their own views, and other values use the extended
    // one. ExprValida passes the same TipPlan when it looks symbols up.
    PlanConturi->SetSQLText(TipPlan == 1   ? String("SELECT * FROM <owner>.V_NCONTS")
                            : TipPlan == 2 ? String("SELECT * FROM <owner>.V_NCONTT")
                                           : String("SELECT * FROM <owner>.V_NCONT_EXT"));
    PlanConturi->Open();
    PlanConturi->FetchAll();
    DSPlan->SetDataSet(PlanConturi);
}

// Tells the server which statement is in use. AlegeFormular calls it at selection time, before the
// row and column pickers can be opened for that statement.
void TFrmExprContabila::SetCodOnServer(int64_t Cod)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_LIST_BASE_SITFIN.SETCOD");
    sp.Params()[0].SetAsLargeInt(Cod);
    sp.ExecProc();
}

// The three codes must be non-zero; CodF is not tested, as it is stored together with CodSitFin.
bool TFrmExprContabila::TestIdentificator() const
{
    return Identificator->FieldByName("CodSitFin")->AsLargeInt() != 0 &&
           Identificator->FieldByName("Rnd")->AsLargeInt() != 0 &&
           Identificator->FieldByName("IdentificatorCol")->AsLargeInt() != 0;
}

void TFrmExprContabila::DoShow()
{
    TQlvTitleForm::DoShow();
    String text;
    for (const String &t : TokenList)
        text += t;
    MExpresie->Lines()->SetText(text);
    BPlus->SetDown(true);
    // Puts the caret after the existing text, so that new parts are appended by default; CursorPos
    // is then taken from the memo.
    if (!text.isEmpty())
        MExpresie->SetSelStart(Length(text));
    CursorPos = MExpresie->SelStart();
    if (MExpresie->CanFocus())
        MExpresie->SetFocus();
    chkCont->SetChecked(true);
    // The panels are set directly too, so their state does not depend on whether setting the check
    // mark raises OnClick.
    pCont->SetVisible(true);
    pIdentificator->SetVisible(false);
    grdPlan->ExpandToGridWidth();
}

void TFrmExprContabila::Insereaza(const String &Text)
{
    const String t = MExpresie->Text();
    // CursorPos counts the characters before the caret. The clamp covers a text that has become
    // shorter since the position was saved.
    const int p = std::clamp(CursorPos, 0, int(Length(t)));
    // Copy counts from 1. With "12+3", position 3 and the text "5", the parts are "12+", "5" and
    // "3", giving "12+53" with the caret at 4.
    MExpresie->Lines()->SetText(Copy(t, 1, p) + Text + Copy(t, p + 1, Length(t)));
    CursorPos = p + int(Length(Text));
    MExpresie->SetSelStart(CursorPos);
    if (MExpresie->CanFocus())
        MExpresie->SetFocus();
}

// Inserts the reference alone at the start or after an opening parenthesis or operator; elsewhere
// it puts the selected operator in front. After "<601>D" with + selected, "<701>C" goes in as
// "+<701>C". What follows the caret is not examined.
void TFrmExprContabila::InsereazaReferinta(const String &Ref)
{
    const String t = MExpresie->Text();
    const int p = std::clamp(CursorPos, 0, int(Length(t)));
    const String inainte = p > 0 ? Copy(t, p, 1) : String();
    const bool singur = p == 0 || inainte == "(" || inainte == "+" || inainte == "-" || inainte == "*" ||
                        inainte == "/";
    Insereaza(singur ? Ref : Operator + Ref);
}

void TFrmExprContabila::StergeCaracter()
{
    const String t = MExpresie->Text();
    if (t.isEmpty() || CursorPos <= 0)
        return;
    const int p = std::min(CursorPos, int(Length(t)));
    // Works like Backspace: with "123" and position 2 it keeps "1" and "3", and the caret moves to
    // 1. At position 0 there is nothing to remove.
    MExpresie->Lines()->SetText(Copy(t, 1, p - 1) + Copy(t, p + 1, Length(t)));
    CursorPos = p - 1;
    MExpresie->SetSelStart(CursorPos);
}

// Inactive once the working month has reached either date; the month itself counts. Zero or null
// means no such date. The stored dates must use the same numbering as LunaLucru for the comparison
// to hold.
bool TFrmExprContabila::ContInactiv(TDataSet *Rand) const
{
    const int32_t luna = LunaLucru();
    const int64_t e = Camp(Rand, "ECHIVALAT");
    if (e > 0 && e <= luna)
        return true;
    const int64_t a = Camp(Rand, "ANLUNAINACTIV");
    return a > 0 && a <= luna;
}

int TFrmExprContabila::GlifaCont(TDataSet *Rand) const
{
    // Tested first, so an account with this month value later than the working month gets glPermis
    // even if it is inactive itself. The result -1 means no special icon.
    if (Camp(Rand, "COPIIACTIVI") > LunaLucru())
        return glPermis;
    if ((Rand->FindField("ACTIV") && Camp(Rand, "ACTIV") == 0) || ContInactiv(Rand))
        return glSurub;
    return -1;
}

bool TFrmExprContabila::InsereazaCont()
{
    if (!PlanConturi || PlanConturi->IsEmpty())
        return false;
    if (ContInactiv(PlanConturi))
    {
        MultiLangMsgDlg("Cont inactiv !", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    // Builds the token form that EsteCont and ExprValida work with, such as "<601>D". A false
    // result from this method means nothing was inserted.
    InsereazaReferinta("<" + PlanConturi->FieldByName("SIMBOL")->AsString() + ">" + TipCont);
    return true;
}

void TFrmExprContabila::SeteazaOperator(const String &Op)
{
    Operator = Op;
}

void TFrmExprContabila::AlegeFormular(int64_t CodSitFin, const String &CodF)
{
    Identificator->Edit();
    Identificator->FieldByName("CodSitFin")->SetAsLargeInt(CodSitFin);
    SetCodOnServer(CodSitFin);
    // CodF arrives as text and must be a whole number, because the field is an integer.
    Identificator->FieldByName("CodF")->SetAsLargeInt(StrToInt64(CodF));
    // Row and column belonged to the previous statement, so they go back to 0 and their captions
    // to the prompts. AdaugaIdentificator then inserts nothing until both are picked again.
    Identificator->FieldByName("Rnd")->SetAsLargeInt(0);
    Identificator->FieldByName("IdentificatorCol")->SetAsLargeInt(0);
    Identificator->Post();
    bFormular->SetCaption(CodF);
    bRnd->SetCaption("Numar rand");
    bCol->SetCaption("Identificator coloana");
}

void TFrmExprContabila::AlegeRnd(int64_t Rnd)
{
    Identificator->Edit();
    Identificator->FieldByName("Rnd")->SetAsLargeInt(Rnd);
    Identificator->Post();
}

void TFrmExprContabila::AlegeCol(int64_t IdentificatorCol)
{
    Identificator->Edit();
    Identificator->FieldByName("IdentificatorCol")->SetAsLargeInt(IdentificatorCol);
    Identificator->Post();
    bCol->SetCaption(IntToStr(IdentificatorCol));
}

void TFrmExprContabila::AdaugaIdentificator()
{
    if (!TestIdentificator())
        return;
    // Statement 10, row 20 and column 3 give "[F.10R.20C.3]". It uses CodF, the statement's
    // displayed code, and not CodSitFin.
    InsereazaReferinta("[F." + Identificator->FieldByName("CodF")->AsString() + "R." +
                       Identificator->FieldByName("Rnd")->AsString() + "C." +
                       Identificator->FieldByName("IdentificatorCol")->AsString() + "]");
}

// Builds two versions in one pass: rescris, the text to keep, and numeric, where references are
// replaced by plain numbers so that the expression can be evaluated. A refusal by the user leaves
// FExpresie as typed.
bool TFrmExprContabila::ExprValida()
{
    FExpresie = MExpresie->Text();
    String rescris, numeric;
    for (const String &t : sitfin::Tokeni(FExpresie))
    {
        if (t.size() == 1 && EsteOperator(t[0]))
        {
            rescris += t;
            numeric += t;
        }
        else if (EsteCont(t))
        {
            // Drops "<" in front and ">" plus the letter behind: "<601>D" has 6 characters, so 3
            // are taken from position 2, giving "601".
            const String simbol = Copy(t, 2, Length(t) - 3);
            const int64_t cod = GetCodContBySimbol(UpperCase(simbol), uint8_t(TipPlan));
            // An unknown account is a question, not an outright error. After Yes the negative or
            // zero code goes into the calculation as 0, and the reference stays in the kept text.
            if (cod < 1 && MultiLangMsgDlg(StringReplace("%s nu se regaseste in planul de conturi ## Continuam ?",
                                                         "%s", simbol),
                                           String(), mtError, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
                return false;
            numeric += IntToStr(std::max<int64_t>(cod, 0));
            rescris += "<" + simbol + ">" + RightStr(t, 1);
        }
        else if (EsteIndicator(t))
        {
            rescris += t;
            String n = t;
            // Stripping the marks leaves one number: "[F.10R.20C.3]" becomes "10203". It stands in
            // for the cell in the check and is not the cell's value.
            for (const char *s : {"[", "]", "F.", "R.", "C.", "<", ">"})
                n = StringReplace(n, s, "", {rfReplaceAll});
            numeric += n;
        }
        else
        {
            rescris += t;
            numeric += t;
        }
    }
    FExpresie = rescris;
    double v = 0;
    // The computed value is dropped; what counts is whether the numeric form could be evaluated.
    return EvalMathExpr(numeric, v);
}
