// The promotion editor.
#include "pricing/PromoFrm.h"

#include "crm/NMesajeDB.h"
#include "documents/CarneteDoc.h"
#include "documents/DocArticole.h"
#include "tools/SelectArtObj.h"
#include "documents/QlvDBDocObj.h"
#include "lists/ListUtils.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/PersContactFrm.h"
#include "nomenclatures/NSubunitDB.h"
#include "pricing/ListPromo.h"
#include "pricing/NPromoDB.h"
#include "pricing/selSeriiPromo.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <memory>

namespace
{
// Builds the promotion editor in code and keeps its controls in step with the header row. Four
// header fields steer it: the kind, the condition, the use of thresholds and the grant; the table
// tAux, filled in the constructor, lists which combinations may occur. DoShow then binds the data
// sets and the two line engines and allows painting. From there a changed header field goes
// through BaseDSDataChange, which narrows the combos and corrects values no longer offered, while
// PaintPromo recomputes what is visible and editable. PaintPromo also sets the flags that decide
// which values are asked for after an article is picked.
const char *const DeManaItems[] = {"0==Articole individuale", "1==Pachet PROMO", "2==Optional PROMO",
                                   "3==Clase de articole", "4==Toate articolele"};
// TipConditieLoad takes the index of an entry as its code, so the entries must stay in code order,
// without gaps, from 0.
const char *const TipConditieItems[] = {"0==neconditionat", "1==cantitate minima de livrare", "2==zile credit",
                                        "3==valoare minima de livrare"};
// Here the order is not that of the codes (6 comes before 4), so the code is read from the text
// with Cod and not from the index.
const char *const TipPromotieItems[] = {"1==marime pret",       "2==% discount",
                                        "3==art.cadou, adaugare pe doc.", "6==art.cadou, existente pe doc.",
                                        "4==valoare discount fix", "5==valoare discount / UM"};
// PaintPromo passes the index of the chosen entry on to SetTipServire_LOCATII, so index and code
// must remain equal.
const char *const TipServireItems[] = {"0==orice sediu", "1==cu servire indirecta", "2==cu servire directa"};

// Gives the number before "==". For "6==art.cadou, existente pe doc." the mark is at position 2,
// one character is copied and the result is 6. A text without the mark is converted whole.
int Cod(const String &Item)
{
    const int p = Pos("==", Item);
    return (p > 0 ? Copy(Item, 1, p - 1) : Item).toInt();
}

// Null without the module, and possibly a closed data set otherwise, so H and InEditare test for
// both.
TDataSet *Header() { return PromoDB ? PromoDB->Promo : nullptr; }

// Creates a control owned by the form, which therefore frees it; the pointers kept in the form are
// only references.
template <class T> T *Nou(TFrmPromo *f, TWinControl *Parent, const char *Name, int L, int T_, int W, int H_)
{
    auto *c = new T(f);
    c->SetName(Name);
    c->SetParent(Parent);
    c->SetBounds(L, T_, W, H_);
    return c;
}

// Size is the height of a top or bottom panel and the width of any other. A width of 0 is not
// applied, which suits panels that fill the remaining space.
TPanel *Panou(TFrmPromo *f, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TPanel(f);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(Align);
    if (Align == alTop || Align == alBottom)
        p->SetHeight(Size);
    else if (Size > 0)
        p->SetWidth(Size);
    // A panel takes its name as caption when it is named, so the caption is cleared after SetName.
    p->SetCaption(String());
    return p;
}

void Eticheta(TFrmPromo *f, TWinControl *Parent, const char *Caption, int L, int T_)
{
    auto *l = new TLabel(f);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    // The width is an estimate of 6 pixels for each character plus 10: "&Numar" has 6 characters
    // and gets 46. The 3 extra pixels bring the text level with the edit beside it.
    l->SetBounds(L, T_ + 3, 10 + 6 * int(String(Caption).size()), 16);
}

TQlvDBActiveEdit *Edit(TFrmPromo *f, TWinControl *Parent, const char *Name, const char *Field, int L, int T_, int W)
{
    auto *e = Nou<TQlvDBActiveEdit>(f, Parent, Name, L, T_, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}

// The values are "1" and "0", matching the numbers H returns for these fields when the form tests
// them.
TQlvDBActiveCheckBox *Bifa(TFrmPromo *f, TWinControl *Parent, const char *Name, const char *Caption,
                           const char *Field, int L, int T_, int W)
{
    auto *c = Nou<TQlvDBActiveCheckBox>(f, Parent, Name, L, T_, W, 20);
    c->SetCaption(Caption);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    c->SetDataSource(f->MainSource());
    c->SetDataField(Field);
    return c;
}

// The combo stands alone in its own panel, so the form can lock it by disabling the panel, as
// PaintPromo and the load methods do.
TQlvDBActiveCombo *Combo(TFrmPromo *f, TPanel *Parent, const char *Name, const char *Field, int W)
{
    auto *c = Nou<TQlvDBActiveCombo>(f, Parent, Name, 2, 2, W, 22);
    c->SetStyle(csDropDownList);
    c->SetTranslateValue(true);
    c->SetDataSource(f->MainSource());
    c->SetDataField(Field);
    return c;
}

TQlvGlassButton *Buton(TFrmPromo *f, TWinControl *Parent, const char *Name, const char *Caption, int L, int T_,
                       int W = 30)
{
    auto *b = Nou<TQlvGlassButton>(f, Parent, Name, L, T_, W, 26);
    b->SetCaption(Caption);
    return b;
}

// One grid column as Grila builds it; the widths are only a start, since the grids are later
// spread over their full width.
struct TCol
{
    const char *Field, *Title;
    int Width;
    bool ReadOnly;
};

TQlvDBGrid *Grila(TFrmPromo *f, TWinControl *Parent, const char *Name, TDataSource *Ds,
                  std::initializer_list<TCol> Cols)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(Parent);
    g->SetDataSource(Ds);
    // The grid shows the rows of Ds but follows the state of the header source, so the lines go in
    // and out of editing with the promotion.
    g->SetStateDataSource(f->MainSource());
    for (const TCol &c : Cols)
    {
        g->Columns()->Add();
        TQlvDBColumn *k = g->Columns()->Items(g->Columns()->Count() - 1);
        k->SetFieldName(c.Field);
        k->Title()->SetCaption(c.Title);
        k->SetWidth(c.Width);
        k->SetReadOnly(c.ReadOnly);
    }
    return g;
}

} // namespace

// Creates the controls from top to bottom, then the line engines, the table of allowed
// combinations and last the handlers of the main source. The detail sources stay without data
// here; LegaSurse gives them their data sets when the form is shown.
TFrmPromo::TFrmPromo(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmPromo");
    SetCaption("Promotii achizitii");
    SetBounds(40, 30, 1100, 760);

    Panel7 = Panou(this, this, "Panel7", alTop, 126);
    QlvDBDefNavigatorToolbar1 = Nou<TQlvDBDefNavigatorToolbar>(this, Panel7, "QlvDBDefNavigatorToolbar1", 4, 2, 400, 58);
    QlvDBDefNavigatorToolbar1->SetDataSource(MainSource());
    // after adding or moving on: the state strip and the master change follow the promotion shown
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        if (op != nopAppend && op != nopNext && op != nopPrev)
            return;
        if (PromoDB && PromoDB->DocStatus && PromoDB->Promo->Active())
            PromoDB->DocStatus->ReflectActualState(H("SUBUNITATEA"),
                                                   PromoDB->Promo->FieldByName("CODPROMO")->AsLargeInt());
        AfterMasterTableRecordChanged();
    };
    ChkOperat = Bifa(this, Panel7, "ChkOperat", "Operat", "OPERAT", 420, 4, 70);
    ChkBlocat = Bifa(this, Panel7, "ChkBlocat", "Blocat", "BLOCAT", 420, 26, 70);
    ChkAnulat = Bifa(this, Panel7, "ChkAnulat", "Anulat", "ANULAT", 420, 48, 70);
    POpBloc = Nou<TQlvPaintedPanel>(this, Panel7, "POpBloc", 496, 4, 64, 64);
    POpBloc->SetCaption("Op/Neop");
    PRedCross = Nou<TQlvPaintedPanel>(this, Panel7, "PRedCross", 566, 4, 220, 64);
    PRedCross->SetCaption("Promotii vanzari");
    BPrint = Buton(this, Panel7, "BPrint", "&Listare", 800, 4, 80);
    BPrint->SetHint("Promotie");
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
    BArhiva = Buton(this, Panel7, "BArhiva", "", 890, 4, 40);
    BArhiva->SetHint("ARHIVA#Documente#atasate");
    LArhiva = Nou<TQlvActiveLabel>(this, Panel7, "LArhiva", 934, 10, 30, 16);
    BAsoc = Buton(this, Panel7, "BAsoc", "&Doc. asociate", 970, 4, 110);
    BAsoc->SetHint("Legaturi cu documentul");
    // the menus of documents, links and the suite, each opened under its button
    auto meniu = [this](const char *Name, std::initializer_list<std::pair<const char *, std::function<void()>>> It)
    {
        auto *m = new TPopupMenu(this);
        m->SetName(Name);
        for (const auto &[caption, click] : It)
        {
            auto *i = new TMenuItem(m);
            i->SetCaption(caption);
            // A separator comes with an empty function and gets no handler. The function is
            // captured by value because the list it comes from is gone when the user clicks.
            if (click)
                i->OnClick = [click](TObject *) { click(); };
            m->Items()->Add(i);
        }
        return m;
    };
    auto sub = [](TQlvGlassButton *b, TPopupMenu *m)
    {
        b->OnClick = [b, m](TObject *)
        {
            // The lower left corner of the button in screen coordinates, so the menu drops down
            // right under it.
            const TPoint p = b->ClientToScreen(TPoint(0, b->Height()));
            m->Popup(p.X, p.Y);
        };
    };
    PopupDoc = meniu("PopupDoc", {});
    PopupLink = meniu("PopupLink", {{"Constante  QUELVAR", [this] { ConstanteQuelvarClick(); }},
                                    {"-", nullptr},
                                    {"Mesagerie", [this] { MesagerieClick(); }},
                                    {"-", nullptr},
                                    {"Tabele Quelvar", [this] { TabeleQuelvarClick(); }}});
    PopupQuelvar = meniu("PopupQuelvar", {{"Salvare de avarie", [this] { SalvareDateClick(); }},
                                          {"-", nullptr},
                                          {"Restaurare stare avarie", [this] { RestaurareClick(); }}});
    bDoc = Buton(this, Panel7, "bDoc", "&Listare", 800, 34, 80);
    sub(bDoc, PopupDoc);
    BMaketa = Buton(this, Panel7, "BMaketa", "", 890, 34, 40);
    sub(BMaketa, PopupLink);
    BQuelvar = Buton(this, Panel7, "BQuelvar", "", 934, 34, 40);
    sub(BQuelvar, PopupQuelvar);
    DCConst = new TQlvDBDataConnection(this);
    DCConst->SetName("DCConst");
    // Not connected on its own: ConstanteQuelvarClick gives it a data set at the first use.
    DCConst->AutoConnect = false;
    Eticheta(this, Panel7, "&Numar", 4, 68);
    RNrDoc = Edit(this, Panel7, "RNrDoc", "NRDOC", 50, 68, 90);
    Eticheta(this, Panel7, "Valabilitate: ", 150, 68);
    RDataStart = Edit(this, Panel7, "RDataStart", "DATASTART", 230, 68, 86);
    Eticheta(this, Panel7, "/", 320, 68);
    RDataStop = Edit(this, Panel7, "RDataStop", "DATAEND", 332, 68, 86);
    ROraStart = Edit(this, Panel7, "ROraStart", "ORASTART", 424, 68, 50);
    ROraStop = Edit(this, Panel7, "ROraStop", "ORASTOP", 478, 68, 50);
    ROraStart->OnChange = [this](TObject *) { StringOraChange(ROraStart); };
    ROraStop->OnChange = [this](TObject *) { StringOraChange(ROraStop); };
    Eticheta(this, Panel7, "Observatii", 540, 68);
    RObs = Edit(this, Panel7, "RObs", "OBS", 610, 68, 470);
    // the books of the promotion's type, as its number book offers them; bound anew with each opening
    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    DCCarnetDoc->AutoConnect = false;
    // Each connection asks for the list again through LegaCarnete, because the book may have
    // replaced its data set since.
    DCCarnetDoc->OnConnect = [this](TObject *) { LegaCarnete(); };
    BCarnetDoc = CardLookupButton(this, Panel7, MainSource(), "BCarnetDoc", "Carnet document", "CARNETDOC",
                                  DCCarnetDoc, "CODCARNET", "DENUMIRE", 4, 94, 360);
    DCMonede = new TCardLookup<TDBMonede>(
        this, "DCMonede", DBMonede, &TDBMonede::Make, [] { return Qlv32_MainSQLConnection; },
        [](TDBMonede *x) { return x->ViewMic; }, FindEditFormClass("TFrmMonede"));
    BMoneda = CardLookupButton(this, Panel7, MainSource(), "BMoneda", "M&oneda", "MONEDA", DCMonede, "CODMONEDA",
                               "DEN_MONEDA", 380, 94, 260);

    PConfig = Panou(this, this, "PConfig", alTop, 56);
    auto kind = [this](const char *Label, const char *Panel, int L, int W, TPanel *&P)
    {
        Eticheta(this, PConfig, Label, L, 4);
        // The panel starts after the estimated width of its label plus 12 pixels. "Tip" at 4 gives
        // 4 + 18 + 12 = 34. P is a reference, so the member of the form is filled directly.
        P = Nou<TPanel>(this, PConfig, Panel, L + 6 * int(String(Label).size()) + 12, 0, W + 4, 26);
        P->SetCaption(String());
        P->SetBevelOuter(bvNone);
    };
    kind("Tip", "PDeMana", 4, 150, PDeMana);
    cbDeMana = Combo(this, PDeMana, "cbDeMana", "DEMANA", 150);
    kind("In functie de ", "PTipConditie", 196, 190, PTipConditie);
    cbTipConditie = Combo(this, PTipConditie, "cbTipConditie", "TIPCONDITIE", 190);
    kind("Influenteaza", "PTipPromotie", 500, 190, PTipPromotie);
    cbTipPromotie = Combo(this, PTipPromotie, "cbTipPromotie", "TIPPROMOTIE", 190);
    kind("Tip sediu client", "pTipServire", 790, 150, pTipServire);
    cbTipServire = Combo(this, pTipServire, "cbTipServire", "TIPSERVIRE", 150);
    for (const char *i : DeManaItems)
        cbDeMana->Items()->Add(i);
    // This combo and the next start with the full list and are later narrowed by TipConditieLoad
    // and TipPromotieLoad; the other two keep all their entries.
    for (const char *i : TipConditieItems)
        cbTipConditie->Items()->Add(i);
    for (const char *i : TipPromotieItems)
        cbTipPromotie->Items()->Add(i);
    for (const char *i : TipServireItems)
        cbTipServire->Items()->Add(i);
    chkExclAltePromo = Bifa(this, PConfig, "chkExclAltePromo", " Exclus alte promotii", "EXCLALTEPROMO", 4, 32, 150);
    chkPraguri = Bifa(this, PConfig, "chkPraguri", " Pe praguri", "PRAGURI", 160, 32, 160);
    chkPretCuAmanunt = Bifa(this, PConfig, "chkPretCuAmanunt", " Pret cu amanuntul", "PRETCUAMANUNT", 330, 32, 150);
    chkClaseP = Bifa(this, PConfig, "chkClaseP", " Pe clase de parteneri", "TIPCLASEP", 490, 32, 170);
    chkConfActive = Bifa(this, PConfig, "chkConfActive", " Configurari active", "CONF_ACTIVE", 670, 32, 160);
    chkClaseP->OnChanging = [this](TObject *, TCheckBoxState, TCheckBoxState, bool &a) { chkClasePChanging(a); };

    DsPromoPart = new TDataSource(this);
    DsPromoSub = new TDataSource(this);
    DsPromo1 = new TDataSource(this);
    DSPromo1Cadou = new TDataSource(this);
    DSPromoPrag = new TDataSource(this);

    PTop = Panou(this, this, "PTop", alTop, 130);
    LPartDoc = Grila(this, PTop, "LPartDoc", DsPromoPart,
                     {{"DENUMIRE", "Partener", 250, false}, {"DEN_SEDIU", "Sediu", 150, false},
                      {"DEN_CODFISCAL", "Cod Fiscal", 100, false}, {"DEN_PERSC", "Persoana de contact", 150, false},
                      {"PRIORITAR", "Prioritar", 50, true}});
    LPartDoc->SetBounds(4, 4, 702, 120);
    LPartDoc->GetColumnByFieldName("PRIORITAR")->CheckMarkColor = int(clBlack);
    bAddPart = Buton(this, PTop, "bAddPart", "+", 710, 4);
    bAddPart->OnClick = [this](TObject *) { bAddPartClick(); };
    bDelPart = Buton(this, PTop, "bDelPart", "-", 710, 34);
    bDelPart->OnClick = [this](TObject *)
    {
        if (PromoDB && !PromoDB->PromoPart->IsEmpty())
            PromoDB->PromoPart->Delete();
        SelArtDetaliiPartener();
    };
    LPartDoc->OnEditButtonClick = [this](TObject *) { LPartDocEditButtonClick(); };
    // The ellipsis button of these columns raises OnEditButtonClick, which opens the choice. For
    // PRIORITAR it is the way to change a column that is otherwise read-only.
    for (const char *c : {"DENUMIRE", "PRIORITAR"})
        LPartDoc->GetColumnByFieldName(c)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    LSubDoc = Grila(this, PTop, "LSubDoc", DsPromoSub, {{"DENUMIRE", "Subunitatea", 250, false}});
    LSubDoc->GetColumnByFieldName("DENUMIRE")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    LSubDoc->OnEditButtonClick = [this](TObject *) { LSubDocEditButtonClick(); };
    LSubDoc->SetBounds(750, 4, 290, 120);
    bAddSub = Buton(this, PTop, "bAddSub", "+", 1046, 4);
    bAddSub->OnClick = [this](TObject *) { bAddSubClick(); };
    bDelSub = Buton(this, PTop, "bDelSub", "-", 1046, 34);
    bDelSub->OnClick = [](TObject *)
    {
        if (PromoDB && !PromoDB->PromoSub->IsEmpty())
            PromoDB->PromoSub->Delete();
    };

    PBott = Panou(this, this, "PBott", alBottom, 200);
    PCadou = Panou(this, PBott, "PCadou", alLeft, 620);
    LArtCadou = Grila(this, PCadou, "LArtCadou", DSPromo1Cadou,
                      {{"AutoNumbering", "Nr", 30, true}, {"DENOBIECT", "Articol cadou", 250, false},
                       {"DENUM", "UM", 50, false}, {"CANT", "Cant.", 70, false}, {"VALMIN", "Val.min.", 70, false},
                       {"CANTMIN", "Cant.min.", 70, false}, {"AUXLIMITA", "Stoc limitat", 120, false}});
    LArtCadou->SetBounds(4, 4, 570, 190);
    for (const char *i : {"Nu", "Termen de expirare", "Zile pana la expirare", "Serie"})
        LArtCadou->GetColumnByFieldName("AUXLIMITA")->PickList()->Add(i);
    bAddCadou = Buton(this, PCadou, "bAddCadou", "+", 580, 4);
    bDelCadou = Buton(this, PCadou, "bDelCadou", "-", 580, 34);
    bDelCadou->OnClick = [this](TObject *)
    {
        // The row is removed through the engine and only while FEditabil holds; that flag follows
        // the edit state of the header through RefaEditabil.
        if (PromoDB && !PromoDB->Promo1Cadou->IsEmpty() && DocCadouObj->FEditabil)
            DocCadouObj->DeleteRecord(true);
    };
    bAddCadou->OnClick = [this](TObject *) { DocCadouObj->SelecteazaArticole(bAddCadou, true); };
    PPrag = Panou(this, PBott, "PPrag", alLeft, 400);
    LPragDoc = Grila(this, PPrag, "LPragDoc", DSPromoPrag,
                     {{"AutoNumbering", "Nr", 30, true}, {"VALMIN", "Val.min.", 80, false},
                      {"CANTMIN", "Cant.min.", 80, false}, {"PROCDISC", "%Disc", 70, false},
                      {"VALDISC", "Val.Disc", 70, false}});
    LPragDoc->SetBounds(4, 4, 350, 190);
    bAddPrag = Buton(this, PPrag, "bAddPrag", "+", 360, 4);
    bDelPrag = Buton(this, PPrag, "bDelPrag", "-", 360, 34);
    bAddPrag->OnClick = [](TObject *)
    {
        if (PromoDB)
            PromoDB->PromoPrag->Append();
    };
    bDelPrag->OnClick = [](TObject *)
    {
        if (PromoDB && !PromoDB->PromoPrag->IsEmpty())
            PromoDB->PromoPrag->Delete();
    };
    PMin = Panou(this, PBott, "PMin", alClient, 0);
    lCantMin = new TLabel(this);
    lCantMin->SetParent(PMin);
    lCantMin->SetCaption("Cant.min: ");
    lCantMin->SetBounds(8, 10, 70, 16);
    RCantMin = Edit(this, PMin, "RCantMin", "CANTMIN", 80, 8, 80);
    lValMin = new TLabel(this);
    lValMin->SetParent(PMin);
    lValMin->SetCaption("Val.min: ");
    lValMin->SetBounds(8, 40, 70, 16);
    RValMin = Edit(this, PMin, "RValMin", "VALMIN", 80, 38, 80);
    // The three panels begin hidden; PaintPromo decides which of them the combination needs and
    // hides PBott as well when none does.
    for (TControl *c : std::initializer_list<TControl *>{PCadou, PPrag, PMin})
        c->SetVisible(false);

    auto *pLinii = Panou(this, this, "PLinii", alClient, 0);
    LArtDoc = Grila(this, pLinii, "LArtDoc", DsPromo1,
                    {{"AutoNumbering", "Nr", 30, true},      {"DENOBIECT", "Articol", 220, false},
                     {"SELECTIE", "Selectie", 40, true},     {"GRUPAPRET", "Grupa atrib.", 60, false},
                     {"DENUM", "UM", 50, false},             {"PRET", "Pret", 70, false},
                     {"PRETAMANUNT", "PretAmanunt", 70, false}, {"PROCDISC", "%Disc", 50, false},
                     {"VALDISC", "Val.Disc", 60, false},     {"CANT", "Cant.min.", 60, false},
                     {"CANT_MAX", "Cant.max.", 60, false},   {"CANTOPTIM", "Cant.optim", 60, false},
                     {"VALMIN", "Val.min.", 60, false},      {"ZILEC", "Zile C.", 50, false},
                     {"AUXLIMITA", "Stoc limitat", 110, false}, {"CODEXTERN", "Cod Ext.", 70, true},
                     {"CODINTERN", "Cod Int.", 70, true},    {"CODEXTERNART", "Cod Cat.", 70, true},
                     {"PEARTICOL", "Incl.Derivate", 50, true}, {"CUECHIVALENTE", "Si echivalente", 50, true},
                     {"MODAPLIC", "Mod Aplicare", 120, false}});
    LArtDoc->SetBounds(4, 4, 1040, 260);
    Col(LArtDoc, "VALMIN")->SetVisible(false);
    for (const char *i : {"0==Discount la toate produsele", "1==Discount la cel mai ieftin produs"})
        Col(LArtDoc, "MODAPLIC")->PickList()->Add(i);
    bPreluare = Buton(this, pLinii, "bPreluare", "", 1050, 4, 40);
    bPreluare->SetHint("Import oferte");
    bPreluare->OnClick = [this](TObject *) { ImportPromoClick(); };
    bAddArt = Buton(this, pLinii, "bAddArt", "+", 1050, 34);
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    BDelArt = Buton(this, pLinii, "BDelArt", "-", 1050, 64);
    BDelArt->OnClick = [this](TObject *)
    {
        if (PromoDB && !PromoDB->Promo1->IsEmpty() && DocArtObj->FEditabil)
            DocArtObj->DeleteRecord(true);
        // With the last condition line gone the gifts have nothing to hang on, so their controls
        // are brought up to date after each deletion.
        ActiveazaCadouri();
    };

    // the fills of the title buttons
    auto fill = [this](TQlvDBGrid *g, const char *Field)
    {
        TQlvDBColumn *c = Col(g, Field);
        const String f = Field;
        c->OnTitleButtonClick = [this, g, f](TObject *) { UmpleColoana(g, f, g); };
    };
    for (const char *f : {"CANT", "PROCDISC", "AUXLIMITA", "PEARTICOL", "MODAPLIC", "PRET", "PRETAMANUNT"})
        fill(LArtDoc, f);
    fill(LArtCadou, "CANT");
    LArtDoc->OnEditButtonClick = [this](TObject *)
    {
        TField *f = LArtDoc->SelectedField();
        if (!f || !PromoDB)
            return;
        // The name is compared in capitals, so the case in which the field was declared does not
        // matter. The choices of article and unit need an editable engine; for articles
        // SelArticole tests it itself.
        const String n = f->FieldName().toUpper();
        TDataSet *l = PromoDB->Promo1;
        if (n == "AUXLIMITA")
            SelLimitaStoc(false, LArtDoc);
        else if (n == "DENOBIECT")
            SelArticole(false, LArtDoc);
        else if (n == "DENUM" && DocArtObj->FEditabil)
            DocArtObj->SelecteazaUMSec(LArtDoc);
        else if (n == "MODAPLIC" || n == "CUECHIVALENTE")
        {
            l->Edit();
            TField *m = l->FieldByName(n);
            // The button switches the value over. MODAPLIC goes from 1 to 0 and from anything else
            // to 1; CUECHIVALENTE adds 1 modulo 2, so 0 becomes 1 and 1 becomes 0.
            m->SetAsInteger(n == "MODAPLIC" ? (m->AsInteger() == 1 ? 0 : 1) : (m->AsInteger() + 1) % 2);
        }
    };
    LArtCadou->OnEditButtonClick = [this](TObject *)
    {
        TField *f = LArtCadou->SelectedField();
        // Without a selected column the name stays empty and none of the branches is taken.
        const String n = f ? f->FieldName().toUpper() : String();
        if (n == "AUXLIMITA")
            SelLimitaStoc(true, LArtCadou);
        else if (n == "DENOBIECT" && DocCadouObj->FEditabil)
            DocCadouObj->SelecteazaArticole(LArtCadou, false);
        else if (n == "DENUM" && DocCadouObj->FEditabil)
            DocCadouObj->SelecteazaUMSec(LArtCadou);
    };

    // the line engines of the condition lines and of the gifts, each with its article selector
    DocArtObj = new TDocArticole(true);
    DocCadouObj = new TDocArticole(true);
    DocArtObj->BeforeArtSelected = [](TDataSet *, bool &Poate) { Poate = true; };
    DocArtObj->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    DocCadouObj->AfterArtSelected = [this](TDataSet *d) { AfterCadouSelectat(d); };
    // a changed field goes to the engine's totals; another current line is remembered as it stands
    DsPromo1->OnDataChange = [this](TObject *, TField *f)
    {
        // A field means that one value of the row changed; a null field means that the row itself
        // may be another one.
        if (f)
        {
            DocArtObj->DetailDataChange(f);
            return;
        }
        DocArtObj->DetailRecordChange();
        TDataSet *l = DsPromo1->DataSet();
        // The price group is open only for an article without attributes, or while there are no
        // lines. Before DoShow sets bCanPaint the grid is left untouched.
        if (bCanPaint && l && l->Active() && l->FindField("OBJCUATRIB"))
            Editabil(LArtDoc, "GRUPAPRET", l->IsEmpty() || l->FieldByName("OBJCUATRIB")->AsInteger() == 0);
    };
    DSPromo1Cadou->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DocCadouObj->DetailDataChange(f);
        else
            DocCadouObj->DetailRecordChange();
    };

    // creation
    if (PromoDB && PromoDB->Tag() == 56)
        SetCaption("Promotii vanzari");
    // Each row gives lists of kinds, conditions, threshold settings and grants, and stands for all
    // their combinations. The third row yields (1,1,1,2), (1,1,1,3) and (1,1,1,6): a package with
    // thresholds cannot grant a price, while the second row allows it without thresholds. To
    // permit a new combination, add it here; the combos and the threshold box follow.
    const std::array<std::vector<int>, 4> randuri[] = {
        {{{0}, {0, 1, 2, 3}, {0}, {1, 2, 3, 6, 4, 5}}}, {{{1}, {1}, {0}, {1, 2, 3, 6}}},
        {{{1}, {1}, {1}, {2, 3, 6}}},                    {{{2}, {1, 3}, {0, 1}, {2, 3, 6}}},
        {{{3}, {0, 1, 3}, {0, 1}, {2, 3, 6, 4, 5}}},     {{{4}, {0, 1, 3}, {0, 1}, {2, 3, 6, 4, 5}}}};
    for (const auto &r : randuri)
        for (int d : r[0])
            for (int t : r[1])
                for (int p : r[2])
                    for (int g : r[3])
                        tAux.insert({d, t, p, g});
    // The complete lists are kept apart because the combos are cleared and refilled from them at
    // each change.
    tTipConditie = new TStringList;
    tTipPromotie = new TStringList;
    for (const char *i : TipConditieItems)
        tTipConditie->Add(i);
    for (const char *i : TipPromotieItems)
        tTipPromotie->Add(i);

    // Attached last because the handlers use the engines and the two lists created above.
    MainSource()->SetOnRecordChanged([this](TObject *) { BaseDSRecordChanged(); });
    MainSource()->SetOnStateChange([this](TObject *) { BaseDSStateChange(); });
    MainSource()->SetOnDataChange([this](TObject *, TField *f) { BaseDSDataChange(f); });
}

// The order counts: connections and callbacks that outlive the form or point into it are cut
// first, and the engines go only after the handlers that call them are removed.
TFrmPromo::~TFrmPromo()
{
    // A connection that was never created is null and is passed over.
    for (TQlvDBDataConnection *c : {DCSub, DCClasaP, DCClasaA, DCPart, DCConst, DCLocatii, DCCodFiscal, DCPersC})
        if (c)
            c->ReleaseDataConnection();
    DCCarnetDoc->ShareDataSet(nullptr);
    // The callback captures this form and the module can live on, so it must not stay behind.
    if (PromoDB && PromoDB->LaEliberareCarnet)
        PromoDB->LaEliberareCarnet = nullptr;
    delete tTipConditie;
    delete tTipPromotie;
    // The data sources belong to the form and are freed after this body, so a late change could
    // otherwise reach a deleted engine.
    DsPromo1->OnDataChange = nullptr;
    DSPromo1Cadou->OnDataChange = nullptr;
    if (ArticoleDB)
        for (TQlvDBDataViewInfo *v : {ArticoleDB->ViewMicNartObj, ArticoleDB->ViewMic_Obj_Art})
            v->UseSelectAll = false;
    delete DocArtObj;
    delete DocCadouObj;
    // Undoes the client seat restriction that PaintPromo sets from the combo.
    SetTipServire_LOCATII(0);
}

// True while the header is being edited, inserted or in key search; false without a module. The
// state of the lines plays no part.
bool TFrmPromo::InEditare() const
{
    TDataSet *p = Header();
    return p && (p->State() == dsEdit || p->State() == dsInsert || p->State() == dsSetKey);
}

// Reads a header field as a number. Without a module, with a closed table or an unknown field the
// answer is 0, the same as a stored 0, so a misspelt name shows up only as a 0.
int TFrmPromo::H(const char *Field) const
{
    TDataSet *p = Header();
    TField *f = p && p->Active() ? p->FindField(Field) : nullptr;
    return f ? int(f->AsInteger()) : 0;
}

// Asks whether a combination is allowed. A negative threshold setting or grant matches any value,
// which lets the caller ask step by step. For kind 1 and condition 0 the answer is false, since
// that kind occurs only with condition 1.
bool TFrmPromo::TAuxAre(int DeMana, int TipCond, int Prag, int TipPromo) const
{
    for (const auto &r : tAux)
        if (r[0] == DeMana && r[1] == TipCond && (Prag < 0 || r[2] == Prag) && (TipPromo < 0 || r[3] == TipPromo))
            return true;
    return false;
}

TQlvDBColumn *TFrmPromo::Col(TQlvDBGrid *g, const char *Field) const { return g->GetColumnByFieldName(Field); }

// A column the grid does not have is ignored, so the same field names can be passed for grids with
// different columns. The current and the old visibility are set together so that they do not
// disagree.
void TFrmPromo::Arata(TQlvDBGrid *g, const char *Field, bool Vizibil)
{
    if (TQlvDBColumn *c = Col(g, Field))
    {
        c->SetVisible(Vizibil);
        c->SetOldVisible(Vizibil);
    }
}

// Locks or opens a column and greys its title to match. The argument says "may edit", the opposite
// of the read-only property it sets.
void TFrmPromo::Editabil(TQlvDBGrid *g, const char *Field, bool e)
{
    if (TQlvDBColumn *c = Col(g, Field))
    {
        c->SetReadOnly(!e);
        c->Title()->Font()->SetColor(e ? clWindowText : clInactiveCaption);
    }
}

// Gives the detail sources their data sets. It runs at showing time, when the module is expected
// to be there; without it the grids stay empty.
void TFrmPromo::LegaSurse()
{
    if (!PromoDB)
        return;
    DsPromoPart->SetDataSet(PromoDB->PromoPart);
    DsPromoSub->SetDataSet(PromoDB->PromoSub);
    DSPromoPrag->SetDataSet(PromoDB->PromoPrag);
    DsPromo1->SetDataSet(PromoDB->Promo1);
    DSPromo1Cadou->SetDataSet(PromoDB->Promo1Cadou);
}

void TFrmPromo::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Taken before the first paint, because PaintPromo changes this height and computes it from
    // the saved one, not from the current one.
    PBottDefaultHeight = PBott->Height();
    bCanPaint = true;
    // The tag becomes part of the name under which a grid keeps its settings, so purchases and
    // sales have separate layouts, as in LArtDoc75 and LArtDoc56.
    const String tip = IntToStr(int64_t(PromoDB ? PromoDB->Tag() : 56));
    for (TQlvDBGrid *g : {LPartDoc, LArtDoc, LArtCadou, LPragDoc})
        g->InitConfig(Name(), g->Name() + tip, "?");
    LSubDoc->ExpandToGridWidth();
    // the price groups of the firm, in capitals, after "?"
    TStrings *grupe = Col(LArtDoc, "GRUPAPRET")->PickList();
    grupe->Clear();
    grupe->Add("?");
    String s;
    try
    {
        // a firm without the constant has no price groups
        const TAnLuna l = fg_AnLuna_Lucru();
        s = GetValConstanta("OrdineGrupePRet", l.An, l.Luna);
    }
    catch (const Exception &)
    {
        s.clear();
    }
    s.remove(' ');
    // Reads entries of the form name=value; and keeps the names. From "a=10;b=20;" the marks are
    // at 2 and 5, so "A" is added and "b=20;" remains, which gives "B". An entry without its
    // closing ";" ends the loop and is not added, and so does a ";" that comes before the "=".
    while (true)
    {
        const int eg = Pos("=", s), pv = Pos(";", s);
        if (eg == 0 || pv == 0 || pv < eg)
            break;
        grupe->Add(Copy(s, 1, eg - 1).toUpper());
        s = Copy(s, pv + 1);
    }
    LegaSurse();
    LegaMotoare();
    // When the module lets go of its number book, the lookup must drop the shared data set too, or
    // it would keep pointing at it.
    if (PromoDB)
        PromoDB->LaEliberareCarnet = [this] { DCCarnetDoc->ShareDataSet(nullptr); };
    if (PromoDB)
    {
        // Importing is ruled by the same right as the main list of promotions.
        PromoDB->ViewMicImport->PermissionName = PromoDB->ViewMare->PermissionName;
        PromoDB->DocStatus->InitControls(this, BArhiva, nullptr, LArhiva, nullptr, ChkOperat, ChkBlocat, ChkAnulat, POpBloc, PRedCross,
                                         H("SUBUNITATEA"), PromoDB->Promo->FieldByName("CODPROMO")->AsLargeInt(),
                                         BAsoc);
    }
    // Called by hand because the promotion was already current before painting was allowed; the
    // first call loads the combos and the second sets up the selectors and paints.
    BaseDSRecordChanged();
    AfterMasterTableRecordChanged();
}

// Also called at the end of PaintPromo, since showing or hiding columns leaves the widths
// unbalanced. Grids that do not exist yet are skipped.
void TFrmPromo::Resize()
{
    TQlvDBEditForm::Resize();
    for (TQlvDBGrid *g : {LPartDoc, LArtDoc, LArtCadou, LPragDoc})
        if (g)
            g->ExpandToGridWidth();
}

void TFrmPromo::ReadChild()
{
    // The height set by the constructor is the default when none has been saved.
    PTop->SetHeight(LoadInteger("PTop_Height", PTop->Height()));
}

void TFrmPromo::WriteChild() { SaveInteger("PTop_Height", PTop->Height(), -1); }

// Tells the two engines which table they work on and where its fields are, then sets up their
// article selectors. The positions are indexes, so the data sets must already have their fields,
// and a change in the field order calls for a new run.
void TFrmPromo::LegaMotoare()
{
    if (!PromoDB)
        return;
    TDataSet *l = PromoDB->Promo1, *c = PromoDB->Promo1Cadou;
    auto poz = [](TDataSet *t, const char *Camp)
    {
        TField *f = t->FindField(Camp);
        // A missing field gives -1, where FieldByName would raise an exception; the engine then
        // has no position for it.
        return f ? int32_t(f->Index()) : int32_t(-1);
    };
    int32_t prefix = 0;
    try
    {
        // a firm without the constant names its articles plainly
        prefix = int32_t(GetValConstanta("TipPrefixDenObiect", fg_AnLuna_Lucru().An, fg_AnLuna_Lucru().Luna).toLongLong());
    }
    catch (const Exception &)
    {
        prefix = 0;
    }
    DocArtObj->DocTable = l;
    DocArtObj->fld_CodLinie = poz(l, "CODPROMO1");
    DocArtObj->fld_Obiect = poz(l, "CODOBIECT");
    DocArtObj->fld_Cant = poz(l, "CANT");
    // The engine has three quantity slots: the minimum, the optimum and the maximum of the line.
    // The gifts below use only the first and have no price.
    DocArtObj->fld_Cant2 = poz(l, "CANTOPTIM");
    DocArtObj->fld_Cant3 = poz(l, "CANT_MAX");
    DocArtObj->fld_UMSec = poz(l, "UMSEC");
    DocArtObj->fld_Pret = poz(l, "PRET");
    DocArtObj->fld_DenObiect = poz(l, "DENOBIECT");
    DocArtObj->fld_DenUM = poz(l, "DENUM");
    DocArtObj->fld_Paritate = poz(l, "PARITATE");
    DocArtObj->fld_ProcTVA = poz(l, "PROCTVA");
    DocArtObj->fld_CodExtern = poz(l, "CODEXTERN");
    DocArtObj->fld_CodIntern = poz(l, "CODINTERN");
    DocCadouObj->DocTable = c;
    DocCadouObj->fld_CodLinie = poz(c, "CODCADOU");
    DocCadouObj->fld_Obiect = poz(c, "CODOBIECT");
    DocCadouObj->fld_Cant = poz(c, "CANT");
    DocCadouObj->fld_UMSec = poz(c, "UMSEC");
    DocCadouObj->fld_DenObiect = poz(c, "DENOBIECT");
    DocCadouObj->fld_DenUM = poz(c, "DENUM");
    DocCadouObj->fld_Paritate = poz(c, "PARITATE");
    for (TDocArticole *e : {DocArtObj, DocCadouObj})
        if (e->FSelArt)
        {
            e->FSelArt->TipPrefixDenObiect = prefix;
            e->FSelArt->ValidareBlocate = true;
            e->FSelArt->TipDoc = PromoDB->Tag();
        }
    // the condition lines offer invoiceable articles only; purchase values stay hidden without the right
    if (DocArtObj->FSelArt)
    {
        DocArtObj->FSelArt->SetDoarFacturabile(true);
        DocArtObj->FSelArt->Blind = !AccesGranted("BLIND");
        // The selector is limited in both kinds of promotion, the lines only in purchases, where
        // the price is that of the supplier.
        DocArtObj->Blind = DocArtObj->FSelArt->Blind && PromoDB->Tag() == 75;
    }
    // the article lists allow "select all" and show their information while the editor lives
    if (ArticoleDB)
        for (TQlvDBDataViewInfo *v : {ArticoleDB->ViewMicNartObj, ArticoleDB->ViewMic_Obj_Art})
            v->UseSelectAll = v->UseInfo = true;
    // Done after the binding so that the engines start with the edit state of the promotion now
    // shown.
    RefaEditabil();
}

// Both engines share one answer, taken from the header. It is refreshed at each state change and
// again right before an article choice.
void TFrmPromo::RefaEditabil()
{
    DocArtObj->FEditabil = DocCadouObj->FEditabil = InEditare();
}

// Opens the choice of an article, or of an article class for kind 3. Multi adds several lines;
// otherwise the current line gets the choice. Nothing opens until the validity period is in order.
void TFrmPromo::SelArticole(bool Multi, TControl *Langa)
{
    if (!PromoDB || !PerioadaOK())
        return;
    TDataSet *l = PromoDB->Promo1;
    // The code the line had before the choice. AfterArticolSelectat compares it with the new one;
    // 0 for several lines or an empty list makes any article count as changed.
    OldArt = Multi || l->IsEmpty() ? 0 : l->FieldByName(H("DEMANA") == 3 ? "CODCLASEA" : "CODOBIECT")->AsLargeInt();
    if (H("DEMANA") == 3)
    {
        // Holds only during the search, so that OnChooseClasaA can tell the two ways of choosing
        // apart. It is cleared on the normal path and on an exception, or the next single choice
        // would be taken for a multiple one.
        flgSelMulti = Multi;
        try
        {
            Cauta(
                DCClasaA,
                []
                {
                    TQlvDBModule::AllocModule(ClaseArtDB, &TClaseArtDB::Make, Qlv32_MainSQLConnection);
                    return ClaseArtDB->ViewMicClase;
                },
                Langa, [this](TDataSet *d, bool &c) { return OnChooseClasaA(d, c); });
        }
        catch (...)
        {
            flgSelMulti = false;
            throw;
        }
        flgSelMulti = false;
    }
    else
    {
        RefaEditabil();
        if (DocArtObj->FEditabil)
            DocArtObj->SelecteazaArticole(Langa, Multi);
    }
    ActiveazaCadouri();
}

// Asks for the values this promotion needs on the new line, one after another. The flags bPretArt,
// bDiscArt, bCantArt and bZileArt come from the last PaintPromo, so the questions match the
// columns open in the grid. Imported lines and a "select all" are not asked, as a window for each
// line would stop the run.
void TFrmPromo::AfterArticolSelectat(TDataSet *Ales)
{
    TDataSet *l = PromoDB->Promo1;
    const bool toate = DocArtObj->FSelArt && DocArtObj->FSelArt->FromSelectAll;
    if (!flgFromImport && !toate)
    {
        auto cere = [this, l](const char *Camp, const String &Text)
        {
            TQlvDataPanelFrm::Execute(this, DsPromo1, Camp, Text, nullptr, 100, 100, Name(), nullptr, false, false,
                                      false, String(), nullptr, false);
            // The row is posted after each answer if the panel left it open, so the next question
            // starts from a saved value.
            if (l->State() == dsEdit || l->State() == dsInsert)
                l->Post();
        };
        const String moneda = BMoneda->Text();
        // Either the price without VAT or the one with VAT is asked, never both; PRETCUAMANUNT
        // decides.
        if (bPretArt && H("PRETCUAMANUNT") != 1)
            cere("PRET", "Pret promotional fara TVA|" + moneda);
        if (bPretArt && H("PRETCUAMANUNT") == 1)
            cere("PRETAMANUNT", "Pret promotional cu TVA|" + moneda);
        if (bDiscArt && H("TIPPROMOTIE") == 2)
            cere("PROCDISC", "Discount (%)");
        if (bDiscArt && (H("TIPPROMOTIE") == 4 || H("TIPPROMOTIE") == 5))
            cere("VALDISC", "Discount valoare");
        if (bCantArt)
            cere("CANT", "Cant. minima|" + l->FieldByName("DENUM")->AsString());
        if (bZileArt)
            cere("ZILEC", "Zile credit");
    }
    const int64_t obiect = l->FieldByName("CODOBIECT")->AsLargeInt();
    // A price group chosen for another article would no longer fit, so it is cleared and the
    // attribute mark is computed again. Choosing the same article anew keeps the group.
    if (obiect != OldArt)
    {
        l->Edit();
        l->FieldByName("GRUPAPRET")->SetAsString(String());
        l->FieldByName("OBJCUATRIB")->SetAsInteger(ObiectCuAtribute(obiect) ? 1 : 0);
        l->Post();
        Editabil(LArtDoc, "GRUPAPRET", l->FieldByName("OBJCUATRIB")->AsInteger() == 0);
    }
    (void)Ales;
}

// Completes a line brought in by the import. Only two grants are handled because PaintPromo
// enables the import for a price or a percentage alone, and only for kind 0 with condition 0 or 1.
void TFrmPromo::AfterLinieBCSImportata(TDataSet *)
{
    TDataSet *l = PromoDB->Promo1;
    l->Edit();
    l->FieldByName("GRUPAPRET")->SetAsString(String());
    l->FieldByName("OBJCUATRIB")->SetAsInteger(0);
    // Without a condition there is no minimum quantity, so the one that came with the line is
    // removed.
    if (H("TIPCONDITIE") == 0)
        l->FieldByName("CANT")->SetAsFloat(0);
    // the value the grant does not use is cleared
    if (H("TIPPROMOTIE") == 1)
        l->FieldByName("PROCDISC")->Clear();
    else if (H("TIPPROMOTIE") == 2)
        l->FieldByName("PRET")->Clear();
    l->FieldByName("OBJCUATRIB")->SetAsInteger(ObiectCuAtribute(l->FieldByName("CODOBIECT")->AsLargeInt()) ? 1 : 0);
    l->Post();
    Editabil(LArtDoc, "GRUPAPRET", l->FieldByName("OBJCUATRIB")->AsInteger() == 0);
}

// Asks for the gift quantity and shows the unit in the question. After "select all" the gifts keep
// the quantity they have, as a window for each would stop the run.
void TFrmPromo::AfterCadouSelectat(TDataSet *)
{
    const bool toate = DocCadouObj->FSelArt && DocCadouObj->FSelArt->FromSelectAll;
    if (toate)
        return;
    TDataSet *c = PromoDB->Promo1Cadou;
    TQlvDataPanelFrm::Execute(this, DSPromo1Cadou, "CANT", "Cantitate|" + c->FieldByName("DENUM")->AsString(), nullptr,
                              100, 100, Name(), nullptr, false, false, false, String(), nullptr, false);
    if (c->State() == dsEdit || c->State() == dsInsert)
        c->Post();
}

// True if the article has at least one row in natrobj. EXISTS inside CASE always yields one row
// with 1 or 0, however many attributes there are.
bool TFrmPromo::ObiectCuAtribute(int64_t Obiect)
{
    auto q = qlvtools::OpenSql("SELECT CASE WHEN EXISTS (SELECT CodAtrObj FROM <owner>.natrobj WHERE CodObiect = " +
                               IntToStr(Obiect) + ") THEN 1 ELSE 0 END " + SQL_FromDual());
    return !q->Eof() && q->Fields(0)->AsInteger() == 1;
}

// Shares the list of the current number book with the lookup. Without a book the list is removed,
// and an unchanged list is not shared again.
void TFrmPromo::LegaCarnete()
{
    TDataSet *v = PromoDB && PromoDB->CarnetPROMO ? PromoDB->CarnetPROMO->ViewCarnet() : nullptr;
    if (DCCarnetDoc->DataSet() != v)
        DCCarnetDoc->ShareDataSet(v);
}

// Runs when another promotion becomes current, and once from DoShow. It may come before the
// engines are bound, hence the test of DocTable.
void TFrmPromo::BaseDSRecordChanged()
{
    // Stored first so that DeManaChanged compares with the kind of this promotion and not with
    // that of the one before.
    OldDeMana = H("DEMANA");
    if (DocArtObj->DocTable)
        DocArtObj->MasterRecordChange();
    // the number book takes the promotion's book; its list of books is the one of this opening
    if (PromoDB && PromoDB->CarnetPROMO && PromoDB->Promo->Active())
        PromoDB->CarnetPROMO->RecordChange();
    LegaCarnete();
    // the state strip follows the promotion the navigator moved to
    if (bCanPaint && PromoDB && PromoDB->Promo->Active())
        PromoDB->DocStatus->ReflectActualState(H("SUBUNITATEA"), PromoDB->Promo->FieldByName("CODPROMO")->AsLargeInt());
    TipConditieLoad();
    TipPromotieLoad();
}

// Sets up what depends on the promotion as a whole: the checks of the selectors, the subunit of
// the number book and the partner details. The navigator, DoShow and the restoring of a backup
// call it. The constant is read anew each time, for the working month.
void TFrmPromo::AfterMasterTableRecordChanged()
{
    int generice = 0;
    try
    {
        generice = int(GetValConstanta("ExclusFaraAtribute", fg_AnLuna_Lucru().An, fg_AnLuna_Lucru().Luna).toLongLong());
    }
    catch (const Exception &)
    {
        generice = 0; // a firm without the constant validates no generic articles
    }
    for (TDocArticole *e : {DocArtObj, DocCadouObj})
        if (e->FSelArt)
        {
            e->FSelArt->ValidareBlocate = true;
            // Only the value 3 turns the check of generic articles on; every other value leaves it
            // off.
            e->FSelArt->ValidareObiectGeneric = generice == 3;
        }
    if (PromoDB && PromoDB->CarnetPROMO)
        PromoDB->CarnetPROMO->SubunitateDocument = int32_t(g_SubunitateDoc);
    SelArtDetaliiPartener();
    PaintPromo();
}

void TFrmPromo::BaseDSStateChange()
{
    // The engines get the new state before the painting, so buttons and engines agree on whether
    // lines may change.
    RefaEditabil();
    PaintPromo();
}

// Sends a changed header field to the method that handles it. A null field means a change of the
// whole record, which BaseDSRecordChanged covers.
void TFrmPromo::BaseDSDataChange(TField *Field)
{
    if (!Field || !PromoDB)
        return;
    const String n = Field->FieldName().toUpper();
    if (n == "PARTENER")
    {
        const int64_t part = Field->AsLargeInt();
        SetPartenerCurent(part);
        for (TDocArticole *e : {DocArtObj, DocCadouObj})
            if (e->FSelArt)
                e->FSelArt->CodPart = int32_t(part);
    }
    else if (n == "NRDOC")
    {
        // Only while editing: the number also changes when a saved promotion is loaded, and the
        // book must not react to that.
        if (PromoDB->CarnetPROMO && InEditare())
            PromoDB->CarnetPROMO->TryChangeNrDoc();
    }
    else if (n == "TIPPROMOTIE")
        chkPretCuAmanunt->SetVisible(H("TIPPROMOTIE") == 1);
    else if (n == "TIPCONDITIE" || n == "PRAGURI")
        TipConditieChanged();
    else if (n == "TIPCLASEP")
        PaintLPartDoc();
    else if (n == "DEMANA")
        DeManaChanged();
    else if (n == "CONF_ACTIVE")
        ConfActiveChanged();
}

// Refills the condition combo with what the table allows for the kind and keeps the codes in
// CodConditie in the same order. Kind 2 leaves conditions 1 and 3.
void TFrmPromo::TipConditieLoad()
{
    cbTipConditie->Items()->Clear();
    CodConditie.clear();
    for (int i = 0; i < tTipConditie->Count(); ++i)
        if (TAuxAre(H("DEMANA"), i))
        {
            cbTipConditie->Items()->Add(tTipConditie->Strings(i));
            CodConditie.push_back(i);
        }
    // The list was replaced under the bound value, so the combo has to look up its text again.
    cbTipConditie->DoDataChange(nullptr);
    // With a single entry there is nothing to choose and the panel is locked: kind 1 leaves only
    // condition 1.
    PTipConditie->SetEnabled(cbTipConditie->Items()->Count() >= 2 && !chkConfActive->Checked());
}

// Refills the grants for the present kind, condition and threshold setting. For kind 1 with
// condition 1 the grants are 1, 2, 3 and 6; with thresholds on, 1 drops out. The other header
// fields must therefore be corrected before this runs.
void TFrmPromo::TipPromotieLoad()
{
    cbTipPromotie->Items()->Clear();
    CodPromotie.clear();
    for (int i = 0; i < tTipPromotie->Count(); ++i)
        if (TAuxAre(H("DEMANA"), H("TIPCONDITIE"), H("PRAGURI"), Cod(tTipPromotie->Strings(i))))
        {
            cbTipPromotie->Items()->Add(tTipPromotie->Strings(i));
            CodPromotie.push_back(Cod(tTipPromotie->Strings(i)));
        }
    cbTipPromotie->DoDataChange(nullptr);
    PTipPromotie->SetEnabled(cbTipPromotie->Items()->Count() >= 2 && !chkConfActive->Checked());
}

namespace
{
bool AreCod(const std::vector<int> &Coduri, int c) { return std::find(Coduri.begin(), Coduri.end(), c) != Coduri.end(); }
} // namespace

// Follows a new kind down the chain: the conditions depend on the kind, and the thresholds and
// grants on both. TipConditieChanged continues the chain.
void TFrmPromo::DeManaChanged()
{
    TipConditieLoad();
    const int d = H("DEMANA");
    TDataSet *p = Header();
    // Entering the kinds for classes or for all articles switches the exclusion of other
    // promotions on. A move between the two, such as 3 to 4, leaves the user's setting alone.
    if ((d == 3 || d == 4) && OldDeMana != 3 && OldDeMana != 4 && InEditare())
        p->FieldByName("EXCLALTEPROMO")->SetAsInteger(1);
    // a condition the new kind does not offer becomes its first one
    if (InEditare() && !CodConditie.empty() && !AreCod(CodConditie, H("TIPCONDITIE")))
    {
        // Writing the field comes back through BaseDSDataChange into TipConditieChanged. The flag
        // stops that call, as the method is called once below, after the value is settled.
        bSkipDC = true;
        p->FieldByName("TIPCONDITIE")->SetAsInteger(CodConditie.front());
        bSkipDC = false;
    }
    TipConditieChanged();
    OldDeMana = d;
}

// Brings thresholds and grant in line with the kind and condition. The values are corrected only
// while editing, so looking at a saved promotion does not alter it.
void TFrmPromo::TipConditieChanged()
{
    if (bSkipDC)
        return;
    // The threshold field is written below and its change leads back here; the flag ends that
    // inner call at once.
    bSkipDC = true;
    const int d = H("DEMANA"), t = H("TIPCONDITIE");
    TDataSet *p = Header();
    // Thresholds are offered if at least one grant is allowed with them. Kind 0 has none, so its
    // box is locked and a leftover 1 is reset.
    const bool praguri = TAuxAre(d, t, 1);
    chkPraguri->SetEnabled(praguri);
    if (!praguri && H("PRAGURI") != 0 && InEditare())
        p->FieldByName("PRAGURI")->SetAsInteger(0);
    // After the threshold correction, because the list of grants depends on that field.
    TipPromotieLoad();
    if (InEditare() && !CodPromotie.empty() && !AreCod(CodPromotie, H("TIPPROMOTIE")))
        p->FieldByName("TIPPROMOTIE")->SetAsInteger(CodPromotie.front());
    chkExclAltePromo->SetVisible(d == 3 || d == 4);
    chkPraguri->SetCaption(t == 3 || d == 1 ? " Pe praguri valorice" : " Pe praguri");
    bSkipDC = false;
}

void TFrmPromo::ConfActiveChanged()
{
    if (!PromoDB)
        return;
    TDataSet *l = PromoDB->Promo1;
    const int d = H("DEMANA");
    if (!l->IsEmpty() && H("CONF_ACTIVE") == 1 && d != OldDeMana)
        for (l->Last(); !l->IsEmpty(); l->Last())
            l->Delete();
    OldDeMana = d;
    // The kind for all articles has no articles to pick, so it gets one line with code 0 to carry
    // the values. It is added only into an empty list, and PaintPromo hides the add and delete
    // buttons for this kind.
    if (H("CONF_ACTIVE") != 0 && d == 4 && InEditare() && l->IsEmpty())
    {
        l->Append();
        l->FieldByName("CODOBIECT")->SetAsInteger(0);
        l->FieldByName("CODCLASEA")->SetAsInteger(0);
        l->FieldByName("DENOBIECT")->SetAsString("***TOATE***");
        l->Post();
    }
    PaintPromo();
}

// The same grid lists either partners or classes of partners. Classes have neither seat, fiscal
// code nor contact, so only the name is left and the grid is narrowed to the width of the subunit
// grid.
void TFrmPromo::PaintLPartDoc()
{
    const bool clase = H("TIPCLASEP") == 1;
    TQlvDBColumn *den = Col(LPartDoc, "DENUMIRE");
    Arata(LPartDoc, "DENUMIRE", true);
    if (clase)
    {
        LPartDoc->SetWidth(LSubDoc->Width());
        den->Title()->SetCaption("Clase parteneri");
        for (const char *c : {"DEN_SEDIU", "DEN_CODFISCAL", "DEN_PERSC", "PRIORITAR"})
            Arata(LPartDoc, c, false);
        return;
    }
    LPartDoc->SetWidth(702);
    den->Title()->SetCaption(PromoDB && PromoDB->Tag() == 75 ? "Furnizor" : "Clienti");
    for (const char *c : {"DEN_SEDIU", "DEN_CODFISCAL", "DEN_PERSC"})
        Arata(LPartDoc, c, true);
    // Priority is shown only for the percentage grant.
    Arata(LPartDoc, "PRIORITAR", H("TIPPROMOTIE") == 2);
}

// Derives the state of all the controls from the header, without relying on what an earlier call
// left. The activation box splits the work in two: while it is off the kind, condition and grant
// can be changed and the lines are locked; while it is on the lines are open and those settings
// are locked, so the lines cannot end up under a different kind. Nothing happens before DoShow
// allows painting.
void TFrmPromo::PaintPromo()
{
    if (!bCanPaint || !PromoDB)
        return;
    const int D = H("DEMANA"), T = H("TIPCONDITIE"), P = H("TIPPROMOTIE"), G = H("PRAGURI");
    // C says that the configuration is active, E that the lines may also be changed now. The grids
    // go by C, so they can be scrolled while viewing; the buttons go by E.
    const bool C = chkConfActive->Checked(), E = C && InEditare();
    const bool achizitii = PromoDB->Tag() == 75;
    if (achizitii)
    {
        chkClaseP->SetVisible(false);
        Arata(LArtDoc, "PRETAMANUNT", false);
    }
    for (TControl *b : std::initializer_list<TControl *>{bAddArt, BDelArt, bPreluare, bAddPart, bDelPart})
        b->SetEnabled(E);
    bAddSub->SetEnabled(E && LSubDoc->Enabled());
    bDelSub->SetEnabled(E && LSubDoc->Enabled());
    // Overrides the general setting above: imported offers fit only individual articles, without
    // condition or with a minimum quantity, granted a price or a percentage.
    // AfterLinieBCSImportata relies on this.
    bPreluare->SetEnabled(E && D == 0 && (T == 0 || T == 1) && (P == 1 || P == 2));
    PaintLPartDoc();
    LPartDoc->SetEnabled(C);
    LSubDoc->SetEnabled(C && g_Subunitate() == 1);
    for (TControl *c : std::initializer_list<TControl *>{PDeMana, pTipServire, chkExclAltePromo, chkClaseP,
                                                         chkPretCuAmanunt})
        c->SetEnabled(!C);
    // Even with the configuration off, a combo with a single entry stays locked.
    PTipConditie->SetEnabled(!C && cbTipConditie->Items()->Count() > 1);
    PTipPromotie->SetEnabled(!C && cbTipPromotie->Items()->Count() > 1);
    chkPraguri->SetEnabled(!C && TAuxAre(D, T, 1));
    // The single minimums are hidden first and shown again further down only in the cases that use
    // them.
    for (TControl *c : std::initializer_list<TControl *>{lValMin, RValMin, lCantMin, RCantMin})
        c->SetVisible(false);
    // These flags are read by AfterArticolSelectat. Reset here, they stay false wherever a branch
    // below does not set them, as with prices and discounts for gifts.
    bPretArt = bCantArt = bDiscArt = bZileArt = false;
    bPreluare->SetVisible(D == 0);
    bAddArt->SetVisible(D != 4);
    BDelArt->SetVisible(D != 4);
    // Chooses the minimum column that defines a threshold. Kind 3 with thresholds shows CANTMIN
    // for condition 1 and VALMIN for condition 3. Kind 1 shows VALMIN only in the gift grid.
    // Without thresholds both are hidden.
    auto praguriVizibile = [&](TQlvDBGrid *g)
    {
        Arata(g, "VALMIN", false);
        Arata(g, "CANTMIN", false);
        if (D == 1 && G == 1 && g == LArtCadou)
            Arata(g, "VALMIN", true);
        if (D >= 2 && D <= 4 && G == 1 && T == 1)
            Arata(g, "CANTMIN", true);
        if (D >= 2 && D <= 4 && G == 1 && T == 3)
            Arata(g, "VALMIN", true);
    };
    if (C)
    {
        // Moving past the last row adds one only where the add button exists, so kind 4 keeps its
        // single line.
        LArtDoc->AutoAppendOnMove = bAddArt->Visible();
        Editabil(LArtDoc, "DENOBIECT", D != 4);
        LArtDoc->SetReadOnly(false);
        const bool cadou = P == 3 || P == 6;
        PCadou->SetVisible(cadou);
        // The separate threshold list is for discounts; for gifts the thresholds stand in the gift
        // rows themselves.
        PPrag->SetVisible(D >= 1 && D <= 4 && (P == 2 || P == 4 || P == 5) && G == 1);
        PMin->SetVisible((D == 2 && G == 0) || (P == 2 && D == 4 && G == 0 && T == 3));
        chkExclAltePromo->SetVisible(D == 3 || D == 4);
        chkPretCuAmanunt->SetVisible(P == 1);
        chkPraguri->SetCaption(T == 3 ? " Pe praguri valorice" : " Pe praguri");
        Col(LArtDoc, "DENOBIECT")->Title()->SetCaption(D == 3 ? "Clasa articol" : "Articol");
        Arata(LArtDoc, "CANT", true);
        Arata(LArtDoc, "VALMIN", true);
        if (cadou)
        {
            // Gifts are tied to condition lines, so they cannot be entered before there is one.
            const bool areLinii = !PromoDB->Promo1->IsEmpty();
            LArtCadou->SetEnabled(areLinii);
            bAddCadou->SetEnabled(areLinii && E);
            bDelCadou->SetEnabled(areLinii && E);
            for (const char *c : {"PRET", "PRETAMANUNT", "PROCDISC", "VALDISC", "ZILEC"})
                Arata(LArtDoc, c, false);
            // Kind 2 takes its minimum from the header and not from the lines, hence no quantity
            // on them.
            bCantArt = D != 2;
            Editabil(LArtDoc, "CANT", bCantArt);
            // With thresholds the minimums are in the gift rows, so those of the condition lines
            // would be a second, conflicting place for them.
            if (G == 1)
            {
                Arata(LArtDoc, "CANT", false);
                Arata(LArtDoc, "VALMIN", false);
            }
            praguriVizibile(LArtCadou);
        }
        else
        {
            Arata(LArtDoc, "PRET", true);
            Arata(LArtDoc, "ZILEC", true);
            if (!achizitii)
                Arata(LArtDoc, "PRETAMANUNT", true);
            // Grants 4 and 5 are amounts and use VALDISC; all others show the percentage. The
            // threshold grid and the lines are switched together.
            const bool valoare = P == 4 || P == 5;
            for (TQlvDBGrid *g : {LPragDoc, LArtDoc})
            {
                Arata(g, "PROCDISC", !valoare);
                Arata(g, "VALDISC", valoare);
            }
            bPretArt = P == 1;
            bCantArt = (T == 1 && D == 0) || D == 1 || D == 3;
            // With thresholds the discount belongs to the threshold rows, so the line normally has
            // none to edit. Classes with a minimum quantity are the exception and keep it on the
            // line.
            bDiscArt = ((P == 2 || P == 4 || P == 5) && G == 0) || (D == 3 && T == 1);
            bZileArt = T == 2;
            Editabil(LArtDoc, "PRET", bPretArt);
            Editabil(LArtDoc, "PRETAMANUNT", bPretArt);
            Editabil(LArtDoc, "CANT", bCantArt);
            Editabil(LArtDoc, "PROCDISC", bDiscArt);
            Editabil(LArtDoc, "VALDISC", bDiscArt);
            Editabil(LArtDoc, "ZILEC", bZileArt);
            praguriVizibile(LPragDoc);
        }
        // One minimum value serves the whole promotion here, so it is entered in the header and
        // its column is taken out of the lines.
        if ((G == 0 && D == 2 && T == 3) || (P == 2 && D == 4 && G == 0 && T == 3))
        {
            lValMin->SetVisible(true);
            RValMin->SetVisible(true);
            Editabil(LArtDoc, "VALMIN", false);
            Arata(LArtDoc, "VALMIN", false);
        }
        if (G == 0 && D == 2 && T == 1)
        {
            lCantMin->SetVisible(true);
            RCantMin->SetVisible(true);
        }
        // A line for a class or for all articles has no unit, price or article code of its own.
        // What such a line does need is the way the discount is applied.
        if (D == 3 || D == 4)
        {
            for (const char *c : {"GRUPAPRET", "DENUM", "PRET", "PRETAMANUNT", "CANTOPTIM", "CODINTERN", "CODEXTERN",
                                  "CODEXTERNART", "PEARTICOL", "CUECHIVALENTE"})
                Arata(LArtDoc, c, false);
            Arata(LArtDoc, "MODAPLIC", true);
            Editabil(LArtDoc, "MODAPLIC", true);
        }
        // Filters the seats by the kind of service chosen; the destructor resets it to 0.
        SetTipServire_LOCATII(cbTipServire->ItemIndex());
    }
    else
    {
        PCadou->SetVisible(false);
        PPrag->SetVisible(false);
        PMin->SetVisible(false);
        LArtDoc->SetReadOnly(true);
    }
    if (achizitii)
        Arata(LArtDoc, "PRETAMANUNT", false);
    // A maximum quantity makes sense only where a price holds for a quantity range: individual
    // articles, condition 1, grant 1.
    Arata(LArtDoc, "CANT_MAX", P == 1 && T == 1 && D == 0);
    PBott->SetVisible(PCadou->Visible() || PPrag->Visible() || PMin->Visible());
    // The grids need the full height, the two minimum fields alone only half of it. It is computed
    // from the height saved in DoShow, so repeated painting does not shrink the panel.
    PBott->SetHeight(PCadou->Visible() || PPrag->Visible() ? PBottDefaultHeight : PBottDefaultHeight / 2);
    if (PCadou->Visible())
    {
        PromoDB->OldCodPromo1 = -1;
        PromoDB->Promo1AfterScroll();
    }
    Resize();
}

// Checks that both dates are there and in order, and takes the user to the field at fault.
// SelArticole calls it before any choice, with the header open.
bool TFrmPromo::PerioadaOK()
{
    TDataSet *p = Header();
    auto eroare = [](const char *m, TField *f)
    {
        MultiLangMsgDlg(m, String(), mtError, taCenter, {mbOK}, mbOK, 0);
        try
        {
            f->FocusControl();
        }
        catch (...)
        {
            // a field without a control to focus: the message was shown
        }
    };
    TField *ds = p->FieldByName("DATASTART"), *de = p->FieldByName("DATAEND");
    bool ok = true;
    if (ds->IsNull())
    {
        eroare("Prima data a perioadei nu este valida!", ds);
        ok = false;
    }
    if (ok && de->IsNull())
    {
        eroare("A doua data a perioadei nu este valida!", de);
        ok = false;
    }
    // an empty end counts as the earliest date, so a start without end gives this message too
    const double start = ds->IsNull() ? 0 : double(int(ds->AsDateTime())),
                 stop = de->IsNull() ? 0 : double(int(de->AsDateTime()));
    if (!ds->IsNull() && start > stop)
    {
        eroare("Perioada de valabilitate invalida !", de);
        ok = false;
    }
    return ok;
}

// Brings what was typed into the form hh:mm. "7:5" gives "07:05", "9" gives "09:00" and "25:70"
// gives "23:59".
String TFrmPromo::StringOra(const String &Text)
{
    const int i = Pos(":", Text);
    String h = (i == 0 ? Text : Copy(Text, 1, i - 1)).trimmed(), m = (i == 0 ? String() : Copy(Text, i + 1)).trimmed();
    auto pad = [](String s)
    {
        while (s.size() < 2)
            s = "0" + s;
        return s;
    };
    h = pad(h);
    m = pad(m);
    // Both sides have two characters here, so comparing the texts orders digits as their numbers
    // would; this is why the padding comes first.
    if (h > "23")
        h = "23";
    if (m > "59")
        m = "59";
    return h + ":" + m;
}

// Setting the text raises OnChange again, but a normalised text comes out of StringOra unchanged,
// so the second call does nothing. Without the comparison the two would call each other endlessly.
void TFrmPromo::StringOraChange(TQlvDBActiveEdit *e)
{
    const String t = StringOra(e->Text());
    if (t != e->Text())
        e->SetText(t);
}

// Only a promotion not yet stored can be backed up. The copy is identified by the tag of the
// module and the code of the promotion, and RestaurareClick uses the same pair.
void TFrmPromo::SalvareDateClick()
{
    if (!PromoDB || PromoDB->Promo->NetState() != dsNetInsert)
    {
        MultiLangMsgDlg("Optiune valabila numai pe documente noi", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    TDocBackUp b(PromoDB, int64_t(PromoDB->Tag()), PromoDB->Promo->FieldByName("CODPROMO")->AsLargeInt(), String(),
                 true);
    b.SaveToBackUp(String());
}

// Loads the backup into the new promotion now open, then repeats the setup that follows a change
// of record, since the header has been replaced.
void TFrmPromo::RestaurareClick()
{
    if (!PromoDB || PromoDB->Promo->NetState() != dsNetInsert)
    {
        MultiLangMsgDlg("Optiune valabila numai pe documente noi", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    TDocBackUp b(PromoDB, int64_t(PromoDB->Tag()), PromoDB->Promo->FieldByName("CODPROMO")->AsLargeInt(), String(),
                 true);
    b.LoadFromBackUp(String());
    AfterMasterTableRecordChanged();
    // the lines go on from the greatest local number restored
    int32_t ultim = 0;
    TDataSet *l = PromoDB->Promo1;
    if (l->Active())
    {
        const bool filtrat = l->Filtered();
        // The filter is lifted so that hidden lines count too; otherwise a new line could receive
        // a number already in use. It is then put back as it was.
        l->SetFiltered(false);
        for (l->First(); !l->Eof(); l->Next())
            ultim = std::max(ultim, int32_t(l->FieldByName("INDEXLOCAL")->AsInteger()));
        l->SetFiltered(filtrat);
        l->First();
    }
    // With the restored numbers 1, 2 and 5 the value is 5. A closed or empty table gives 0.
    PromoDB->LastPromo1Idx = ultim;
}

void TFrmPromo::ConstanteQuelvarClick()
{
    // the constants' list values are read with ";" between them
    SetSeparator(";");
    // The view is opened at the first click and kept for the later ones; the destructor releases
    // it.
    if (!DCConst->DataSet())
    {
        TQlvDBModule::AllocModule(ConstDB, ConstDBClass, Qlv32_MainSQLConnection);
        ConstDB->ViewMicLaGram->SetEditClass(FindEditFormClass("TFrmConstante"));
        // The view needs a number for its user, and the address of the connection serves as one.
        // The mask keeps its low 30 bits, so the result fits a positive int.
        DCConst->SetDataSet(ConstDB->ViewMicLaGram->GetView(int(intptr_t(DCConst) & 0x3FFFFFFF)));
    }
    TQlvDBDataViewProps *p = DCConst->Props();
    if (!p)
        return;
    p->CreateSearch();
    if (TControl *c = dynamic_cast<TControl *>(p->SearchForm()))
        c->SetWidth(Width() - 16);
    // Character 13 is the Enter key, passed as the key that opened the search.
    QChar key(13);
    p->ShowSearch(key, BMaketa, 0, 0, 0);
}

void TFrmPromo::MesagerieClick() { AddMesajOracle(Qlv32_MainSQLConnection, false, String(), String()); }

void TFrmPromo::TabeleQuelvarClick()
{
    if (!PromoDB)
        return;
    auto *f = new TFormViewTables(this);
    f->InitTables(PromoDB);
    f->ShowModal();
    delete f;
}

void TFrmPromo::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    // F3 switches the lines grid between its column sets
    if (Key == VK_F3 && LArtDoc->SeparatorMode != smsNone)
    {
        LArtDoc->ShowHideSecundaryColls(this);
        Key = 0;
        return;
    }
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmPromo::BPrintClick()
{
    BPrint->SetTag(128);
    // A refused or cancelled choice of version ends here, before anything is listed. The number
    // 166 must be the same as in the TListPromo below, as the version is chosen for that list.
    if (!CereVerLista(166, BPrint, false, "Versiuni posibile", false))
        return;
    TListPromo l(PromoDB->Promo->FieldByName("CODPROMO")->AsLargeInt(), BPrint, 166, false, nullptr);
    l.DoListare(String());
}
