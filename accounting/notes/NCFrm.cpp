// The accounting note window: layout, the rules of header and line changes, the grid's buttons, the obligations
// of the partner sides, the symbol resolvers and the commands.
#include "accounting/notes/NCFrm.h"

#include "accounting/notes/CNCBase.h"
#include "accounting/notes/NCDB.h"
#include "accounting/notes/NcCols.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/obligations/TrezorCodes.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "assets/ParcAutoDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/FormatiiFrm.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NContFrm.h"
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/PersFrm.h"
#include "tools/QlvToolsStari.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;
constexpr auto *Eroare = &NcEroare;

constexpr auto *Filtreaza = &NcFiltreaza;

// An insert in progress stays an insert: Edit is called only from a browsing state, so callers may
// repeat this before each write without disturbing values already entered.
void InEditare(TDataSet *t)
{
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
}

// Ends a pending edit or insert and does nothing in other states, which makes it fit to call
// before moving a cursor or taking a bookmark.
void Posteaza(TDataSet *t)
{
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
}

// Gives null until the global module exists. Deschis accepts that null, so handlers can test the
// result with one call before reading fields.
TDataSet *Antet() { return DBNc ? DBNc->NcTable : nullptr; }
TDataSet *Linii() { return DBNc ? DBNc->Nc1 : nullptr; }

// Null and closed data sets both count as not open.
bool Deschis(TDataSet *t) { return t && t->Active(); }

// Both ends of an interval belong to it, so {2, 2} stands for the single value 2; an empty list
// matches nothing.
bool InLista(int32_t v, std::initializer_list<std::pair<int32_t, int32_t>> Intervale)
{
    for (const auto &[a, b] : Intervale)
        if (v >= a && v <= b)
            return true;
    return false;
}
} // namespace

// Controls come first, then the data sets, then the change handlers, so attaching the note and its
// lines does not run the field rules. The connections are made part-way, before the first lookup
// that needs one. The form works on the global DBNc; without it the window is built but stays
// unbound.
TFrmNc::TFrmNc(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmNc");
    CreateTitleBar();
    SetCaption("Note contabile diverse");
    SetClientSize(980, 560);
    auto *sus = new TPanel(this);
    sus->SetName("PHeader");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(120);
    sus->SetCaption(String());
    auto eticheta = [this](TWinControl *p, const char *Name, const char *Caption, int L, int T)
    {
        auto *l = new TLabel(this);
        l->SetName(Name);
        l->SetParent(p);
        l->SetCaption(Caption);
        l->SetBounds(L, T, 90, 16);
        return l;
    };
    // Makes one bound edit with its label 18 units above it. The label takes the edit's name with
    // the first letter replaced by L, so RNumar gets LNumar.
    auto camp = [this, eticheta](TWinControl *p, const char *Name, const char *Caption, const char *Field, int L, int T,
                                 int W)
    {
        // An empty caption makes no label; the two totals use this, because lbValuta and LRON
        // stand in that place instead.
        if (*Caption)
            eticheta(p, (String("L") + Copy(Name, 2)).toUtf8().constData(), Caption, L, T);
        auto *e = new TQlvDBActiveEdit(this);
        e->SetName(Name);
        e->SetParent(p);
        e->SetBounds(L, T + 18, W, 22);
        e->SetDataSource(MainSource());
        e->SetDataField(Field);
        return e;
    };
    // The codes in these lists follow the order of the texts, so inserting or moving a text
    // changes what stored notes mean. New texts belong at the end.
    auto combo = [this](TWinControl *p, const char *Name, const char *Field, std::initializer_list<const char *> Texte,
                        int L, int T, int W)
    {
        auto *c = new TQlvDBActiveCombo(this);
        c->SetName(Name);
        c->SetParent(p);
        c->SetBounds(L, T, W, 22);
        // the field keeps the item's position plus one
        int n = 0;
        // Each entry is code, two equal signs, then text: the third journal becomes 3==Jurnal
        // vanzari, and 3 is the value AranjeazaTVA tests for.
        for (const char *t : Texte)
            c->Items()->Add(IntToStr(int64_t(++n)) + "==" + t);
        c->SetTranslateValue(true);
        c->SetDataSource(MainSource());
        c->SetDataField(Field);
        return c;
    };
    // The lookups below receive the connection pointers as arguments, so the connections must
    // exist before the first of them is made.
    CreeazaConexiuni();
    auto lookup = [this](TWinControl *p, const char *Nume, const char *Titlu, const char *Field,
                         TQlvDBDataConnection *DC, const char *Cheie, const char *Afisare, int L, int T, int W)
    { return CardLookupButton(this, p, MainSource(), Nume, Titlu, Field, DC, Cheie, Afisare, L, T, W); };
    RNumar = camp(sus, "RNumar", "&Numar", "NrDoc", 8, 4, 90);
    RData = camp(sus, "RData", "Data", "DataDoc", 104, 4, 90);
    QlvDBLookup2 = lookup(sus, "QlvDBLookup2", "Partener", "PART", DCPart, "CODPART", "DEN_PART", 200, 4, 160);
    BMoneda = lookup(sus, "BMoneda", "Moneda", "MONEDA", DCMonede, "CODMONEDA", "DEN_MONEDA", 366, 4, 100);
    RCurs = camp(sus, "RCurs", "Curs", "Curs", 366, 48, 82);
    BCarnetDoc =
        lookup(sus, "BCarnetDoc", "Carnet document", "CARNETDOC", DCCarnetDoc, "CODCARNET", "DENUMIRE", 8, 84, 200);
    BAnaliza = lookup(sus, "BAnaliza", "Analiza", "CODANALIZA", DCAnaliza, "CODANALIZA", "DEN_ANALIZA", 214, 84, 234);
    TValoare = camp(sus, "TValoare", "", "Valoare", 470, 4, 100);
    // The total is not typed: DSNc1DataChange moves it by the difference when a line's value
    // changes, and BDelArtClick takes out the value of a deleted line.
    TValoare->SetReadOnly(true);
    lbValuta = eticheta(sus, "lbValuta", "", 470, 4);
    TValoareLei = camp(sus, "TValoareLei", "", "ValoareLei", 580, 4, 100);
    TValoareLei->SetReadOnly(true);
    LRON = eticheta(sus, "LRON", "RON", 580, 4);
    RObs = camp(sus, "RObs", "Obs", "Obs", 8, 44, 352);
    Ltip = eticheta(sus, "Ltip", "Tip nota contabila", 470, 52);
    cmbBJurnal = combo(sus, "cmbBJurnal", "JurnalTVA",
                       {"Inregistrare clasica", "Jurnal cumparari", "Jurnal vanzari", "Cheltuieli cu clasa 9", "Salarii"},
                       470, 70, 200);
    // Both VAT panels get the same place in the header. AranjeazaTVA shows at most one of them,
    // since the journal cannot be 2 and 3 at once.
    auto panou = [this, sus](const char *Name)
    {
        auto *p = new TPanel(this);
        p->SetName(Name);
        p->SetParent(sus);
        p->SetBounds(690, 4, 280, 110);
        p->SetCaption(String());
        return p;
    };
    PTipTVAe = panou("PTipTVAe");
    eticheta(PTipTVAe, "LTipTVAe", "Particularitati TVA", 4, 4);
    // This combo and cmbTipTVAi write the same field, TIPTVA. Codes 1 to 3 carry the same texts in
    // both lists, while 4 to 6 can be chosen only here.
    cmbTipTVAe = combo(PTipTVAe, "cmbTipTVAe", "TIPTVA",
                       {"taxare normala", "taxare inversa", "tranzactie triunghiulara",
                        "locul livrarii/prestarii in afara Romaniei", "intracom.,scutit, cu drept de ded.(lit.a/d)",
                        "intracom.,scutit, cu drept de ded.(lit.b/c)"},
                       4, 22, 260);
    // TipTranz is shared with cmbTipTranzi, but its codes are read through the journal: 2 is a
    // delivery on this panel and an acquisition on the other.
    cmbTipTranze = combo(PTipTVAe, "cmbTipTranze", "TipTranz",
                         {"Tranzactie interna", "Livrare intracomunitara", "Export"}, 4, 50, 260);
    PTipTVAi = panou("PTipTVAi");
    eticheta(PTipTVAi, "LTipTVAi", "Particularitati TVA", 4, 4);
    cmbTipTVAi = combo(PTipTVAi, "cmbTipTVAi", "TIPTVA", {"taxare normala", "taxare inversa", "tranzactie triunghiulara"},
                       4, 22, 260);
    cmbTipTranzi = combo(PTipTVAi, "cmbTipTranzi", "TipTranz",
                         {"Tranzactie interna", "Achizitie intracomunitara", "Import servicii"}, 4, 50, 260);

    auto *stare = new TPanel(this);
    stare->SetName("PStare");
    stare->SetParent(this);
    stare->SetAlign(alTop);
    stare->SetHeight(30);
    stare->SetCaption(String());
    CreeazaControaleStare(this, stare, 4, 3, "NC", 70, PRedCross, POpBloc, BArhiva, LArhiva, BExpert, LExpert, BAsoc);

    auto *butoane = new TPanel(this);
    butoane->SetName("PComenzi");
    butoane->SetParent(this);
    butoane->SetAlign(alBottom);
    butoane->SetHeight(62);
    butoane->SetCaption(String());
    // The factory puts a button on the upper row at full size; buttons meant for the lower row get
    // a second SetBounds right after they are made.
    auto buton = [this, butoane](const char *Name, const char *Caption, int L, std::function<void()> Actiune)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(butoane);
        b->SetBounds(L, 4, 80, 32);
        b->SetCaption(Caption);
        b->OnClick = [a = std::move(Actiune)](TObject *) { a(); };
        return b;
    };
    bAddArt = buton("bAddArt", "&+", 8, [this] { BAddArtClick(); });
    BDelArt = buton("BDelArt", "&-", 92, [this] { BDelArtClick(); });
    BJurnal = buton("BJurnal", "&jurnal", 176, [this] { BJurnalClick(); });
    BAddSpec = buton("BAddSpec", "&Adaug", 260,
                     [this]
                     {
                         // Popup wants screen coordinates, so the point just under the button's
                         // lower left corner is converted first.
                         const TPoint p = BAddSpec->ClientToScreen(TPoint(0, BAddSpec->Height()));
                         PopUpAdd->Popup(p.X, p.Y);
                     });
    // the imports' menu; its commands are the imports' own
    PopUpAdd = new TPopupMenu(this);
    PopUpAdd->SetName("PopUpAdd");
    int tag = 0;
    for (const char *t : {"Import din sabloane-format Oracle", "Import note contabile salarii Quelvar-format CDS",
                          "Repunere nota din lunile precedente", "Import corectii balanta etalon Quelvar-format CDS",
                          "Import note contabile salarii-format XLS", "Import note contabile din format XLS"})
    {
        auto *m = new TMenuItem(this);
        m->SetCaption(t);
        // The counter is raised before the handler below copies it, so the six entries pass 1 to 6
        // to ComandaAdaug in the order of the texts. Reordering the texts changes which import
        // runs.
        m->SetTag(++tag);
        m->OnClick = [this, tag, m](TObject *)
        {
            // a command run from its menu item waits for a button of the bar
            if (SpeedBtnObj)
                SpeedBtnObj->SpeedBTN_LastMenuItem = m;
            ComandaAdaug(tag);
        };
        PopUpAdd->Items()->Add(m);
    }
    // The action is empty for now because PopupQuelvar does not exist yet; the real handler is set
    // once that menu has been filled.
    BQuelvar = buton("BQuelvar", "Quelv&ar", 344, [] {});
    BSplit = buton("BSplit", "Sablon", 428, [this] { BSplitClick(); });
    BSplit->SetHint("Impartire linii dupa sablon");
    BSplit->SetBounds(344, 38, 80, 22);
    BExtNC = buton("BExtNC", "Ext", 260, [this] { BExtNCClick(); });
    BExtNC->SetHint("Informatii suplimentare");
    BExtNC->SetBounds(260, 38, 80, 22);
    BBanca = buton("BBanca", "Banca", 176, [this] { SelectCursBanca(); });
    BBanca->SetHint("Banca pentru preluare curs vanzare");
    BBanca->SetBounds(176, 38, 80, 22);
    BPrint = buton("BPrint", "&Listare", 92, [this] { BPrintClick(); });
    BPrint->SetBounds(92, 38, 80, 22);
    bTaxDecl = buton("bTaxDecl", "Decl. taxe", 8, [this] { bTaxDeclClick(); });
    bTaxDecl->SetBounds(8, 38, 80, 22);
    PopupToate = new TPopupMenu(this);
    PopupToate->SetName("PopupToate");
    // One handler serves both entries: the flag copied into it tells cost from revenue and also
    // picks the caption, the name and the member that keeps the item.
    for (const bool cost : {true, false})
    {
        auto *m = new TMenuItem(this);
        m->SetName(cost ? "AddToMarketingCost" : "AddToMarketingVenit");
        m->SetCaption(cost ? "Adauga la costuri campanie marketing" : "Adauga la venituri campanie marketing");
        m->OnClick = [this, cost](TObject *) { AddToMarketingClick(cost); };
        PopupToate->Items()->Add(m);
        (cost ? AddToMarketingCost : AddToMarketingVenit) = m;
    }
    bToate = buton("bToate", "&Listare", 428,
                   [this]
                   {
                       const TPoint p = bToate->ClientToScreen(TPoint(0, bToate->Height()));
                       PopupToate->Popup(p.X, p.Y);
                   });
    bToate->SetBounds(428, 42, 80, 20);
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(butoane);
    QlvDBDefNavigatorToolbar1->SetBounds(620, 2, 350, 58);
    QlvDBDefNavigatorToolbar1->SetNavigateOptions({noEdit, noNavigate, noInsert});
    QlvDBDefNavigatorToolbar1->SetDataSource(MainSource());
    // The line filter is cleared ahead of each navigator operation. CarneteMifix and
    // MarcheazaFisierImportat run only ahead of a post, so what they do comes before the save.
    QlvDBDefNavigatorToolbar1->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        CurataFiltruLinii();
        if (op == nopPost)
        {
            CarneteMifix();
            MarcheazaFisierImportat();
        }
    };
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    { DupaOperatie(int(op)); };
    PBtn = new TQlvNetscapeToolbar(this);
    PBtn->SetName("PBtn");
    PBtn->SetParent(butoane);
    PBtn->SetAlign(alNone);
    PBtn->SetBounds(430, 4, 186, 38);
    // Six buttons named Btn1 to Btn6 are put on the bar before the object that manages them is
    // created.
    for (int i = 1; i <= 6; ++i)
    {
        auto *b = new TQlvTouchButton(this);
        b->SetName("Btn" + IntToStr(i));
        b->SetParent(PBtn);
        b->SetHeight(30);
    }
    // Takes the bar, the import menu and the button that opens it, so it has to come after all
    // three.
    SpeedBtnObj = std::make_unique<TSpeedBtnObj>(PBtn, PopUpAdd, BAddSpec, nullptr);
    SpeedBtnObj->PBtnResize();
    PopupQuelvar = new TPopupMenu(this);
    PopupQuelvar->SetName("PopupQuelvar");
    auto articol = [this](const char *Caption, std::function<void()> Actiune)
    {
        auto *m = new TMenuItem(this);
        m->SetCaption(Caption);
        m->OnClick = [a = std::move(Actiune)](TObject *) { a(); };
        PopupQuelvar->Items()->Add(m);
        return m;
    };
    // Saving and restoring share this routine, so both name the copy by the same module, tag, note
    // code and table. Outside edit or insert it returns without a message, and a restore therefore
    // writes only into a note already open for change.
    auto copieAvarie = [this](bool Salvare)
    {
        TDataSet *t = Antet();
        if (!t || (t->State() != dsEdit && t->State() != dsInsert))
            return;
        TDocBackUp b(DBNc, Tag(), I(t, fNC_CodNC), String(), true);
        if (Salvare)
            b.SaveToBackUp("NCTABLE");
        else
            b.LoadFromBackUp("NCTABLE");
    };
    SalvareDate = articol("Salvare de avarie", [copieAvarie] { copieAvarie(true); });
    SalvareDate->SetName("SalvareDate");
    Restaurare = articol("Restaurare stare avarie", [copieAvarie] { copieAvarie(false); });
    Restaurare->SetName("Restaurare");
    articol("Tabele Quelvar", [this]
            {
                // The window is released on leaving the handler and does not wait for the form,
                // its owner, to be destroyed.
                std::unique_ptr<TFormViewTables> f(new TFormViewTables(this));
                f->InitTables(DBNc);
                f->ShowModal();
            });
    BQuelvar->OnClick = [this](TObject *) { PopupQuelvar->Popup(BQuelvar->Left(), BQuelvar->Top()); };

    DSNc1 = new TDataSource(this);
    DSNc1->SetName("DSNc1");
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(DSNc1);
    // lines made by a running split stand apart
    Grid->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        // A line is recognised by its own code in LiniiSplit, not by its row number, so the colour
        // follows it when rows move. An empty list skips the search.
        TDataSet *l = DSNc1->DataSet();
        if (l && l->Active() && !LiniiSplit.empty() &&
            std::find(LiniiSplit.begin(), LiniiSplit.end(), NcInt(l, fNC1_CodNC1)) != LiniiSplit.end())
            c->Brush()->SetColor(TColor(0x98DEF3));
    };
    auto cautare = [this, sus](const char *Name, const char *Caption, int L, std::function<void()> Actiune)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(sus);
        b->SetBounds(L, 30, 90, 22);
        b->SetCaption(Caption);
        b->OnClick = [a = std::move(Actiune)](TObject *) { a(); };
        return b;
    };
    BFindText = cautare("BFindText", "Cauta", 700, [this] { Grid->FindText(); });
    BFindText->SetHint("Cauta text in linii");
    BFindTextNext = cautare("BFindTextNext", "Urmatorul", 794, [this] { Grid->FindNext(); });
    BFindTextNext->SetHint("Cauta din nou");
    // Buton gives the cells an ellipsis button, whose click reaches GridEditButtonClick; ReadOnly
    // blocks typing in the column.
    struct Col
    {
        const char *Camp, *Titlu;
        bool Buton, ReadOnly;
    };
    const Col coloane[] = {{"AutoNumbering", "Nr", false, true},
                           {"PartD", "Part", true, false},
                           {"PersD", "Pers", true, false},
                           {"SimbolContD", "Debit", true, false},
                           {"SimbolContC", "Credit", true, false},
                           {"PartC", "Part", true, false},
                           {"PersC", "Pers", true, false},
                           {"Valoare", "", false, false},
                           {"Selectie", "", false, true},
                           {"CodGest", "Gestiune", false, false},
                           {"CodCentru", "Centru cost", false, false},
                           {"CodAnalizaNod", "Nod analiza", false, false},
                           {"agent", "Agent", false, false},
                           {"CodPart", "Partener", false, false},
                           {"CodAuto", "AUTO", false, false},
                           {"Obs", "Alte observatii", false, false},
                           {"TipLinieTVA", "", false, false},
                           {"InfoMF", "MF/Art.as./Auto", true, false},
                           {"FARAREG", "Exclus reg.", true, false},
                           {"Termen", "", false, false},
                           {"CodFormatie", "Formatie", false, false},
                           {"CmdInt", "", true, false}};
    for (const Col &c : coloane)
    {
        TColumn *x = Grid->Columns()->Add();
        x->SetFieldName(c.Camp);
        x->Title()->SetCaption(c.Titlu);
        x->SetReadOnly(c.ReadOnly);
        x->SetWidth(70);
        if (c.Buton)
            x->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    for (const char *c : {"PartD", "PersD", "PartC", "PersC"})
        Coloana(c)->CheckMarkColor = int(clBlack);
    // These form the secondary group, which DupaOperatie folds away through HideSecondaryColls
    // after a cancel, an append or a move to another note.
    for (const char *c :
         {"CodAnalizaNod", "Obs", "TipLinieTVA", "InfoMF", "FARAREG", "Termen", "CodFormatie", "CmdInt"})
        Coloana(c)->SetIsSecondary(true);
    TQlvDBColumn *sel = Coloana("Selectie");
    sel->SetIsSelector(true);
    sel->SetTitlu("Coloane#SECUNDARE#<F3>");
    for (const char *t : {"1==-", "2==BazaTVA stocuri", "3==Val.  TVA stocuri", "4==BazaTVA servicii",
                          "5==Val.  TVA servicii", "6==Scutit fara drept de deducere"})
        Coloana("TipLinieTVA")->PickList()->Add(t);
    // Cheie is the field whose value goes into the line and Afisare is what the user sees; the
    // agent shows two fields, surname and first name.
    struct Cautare
    {
        const char *Camp;
        TQlvDBDataConnection *DC;
        const char *Cheie, *Afisare;
    } const cautari[] = {{"CodGest", DCGest, "CODGEST", "DEN_GEST"},
                         {"CodCentru", DCCentreCost, "CODCENTRU", "SIMBOL"},
                         {"CodAnalizaNod", DCAnalizaNod, "CODANALIZANOD", "DENUMIRE"},
                         {"agent", DcPers, "CODPERS", "NUME;PRENUME"},
                         {"CodPart", DCPart, "CODPART", "DEN_PART"},
                         {"CodAuto", DCParcAuto, "CODNPARCAUT", "NRINREG"},
                         {"CodFormatie", DCFormatii, "CODFORMATIE", "DEN_FORMATIE"}};
    for (const Cautare &c : cautari)
    {
        // The result is used without a null test, so each name in cautari must also appear in
        // coloane. Case does not matter, as Coloana ignores it.
        TQlvDBColumn *x = Coloana(c.Camp);
        x->SetQlvButtonStyle(cbsLookupOnly);
        x->SetLookupField(c.Cheie);
        x->SetLookupDisplay(c.Afisare);
        x->SetLookupSource(c.DC);
    }
    // A click on the cost centre title fills the centres of all expense lines in one go; other
    // titles do nothing here.
    Grid->OnTitleClick = [this](TColumn *c)
    {
        if (c && UpperCase(c->FieldName()) == "CODCENTRU")
            UmpleCentre();
    };
    Grid->OnEditButtonClick = [this](TObject *)
    {
        // The command is chosen by the field's index in the lines table, so the fNC1_ constants
        // have to follow the order of its fields.
        if (TField *f = Grid->SelectedField())
            GridEditButtonClick(f->Index());
    };

    // One query table serves all the symbol resolvers through Cauta. It has no owner component;
    // the unique_ptr alone frees it.
    BufTbl = std::make_unique<TQlvDBSQLTable>(nullptr);
    BufTbl->SetConnection(Qlv32_MainSQLConnection);
    if (DBNc)
    {
        // The module learns which window is open, and the window takes the module's tag. DoShow
        // then reads the kind of note from it: 0 for templates, below 0 for IFRS adjustments,
        // otherwise ordinary notes.
        DBNc->aEditForm = this;
        SetTag(DBNc->Tag());
        DSNc1->SetDataSet(DBNc->Nc1);
        MainSource()->SetDataSet(DBNc->NcTable);
    }
    OnResize = [this](TObject *) { Grid->ExpandToGridWidth(); };
    // The validators go at closing, while their views are still there; the destructor repeats the
    // reset, which is harmless on an empty pointer.
    OnClose = [this](TObject *, TCloseAction &)
    {
        Grid->StopConfig();
        ValidareCont.reset();
        ValidarePart.reset();
    };
    // Hooked only after the data sets were attached. The state handler is then called once by
    // hand, because the state reached before this point was not reported to it.
    MainSource()->OnDataChange = [this](TObject *, TField *f) { BaseDSDataChange(f); };
    MainSource()->OnStateChange = [this](TObject *) { BaseDSStateChange(); };
    BaseDSStateChange();
    DSNc1->OnDataChange = [this](TObject *, TField *f) { DSNc1DataChange(f); };
    if (Qlv32_MainSQLConnection && Qlv32_MainSQLConnection->Connected())
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
}

// Each lookup is told the shared module, how to make it, the connection, the view to list and,
// where a card may be opened, the form for it. DCParcAuto, DCAnalizaNod, DSMifix and DCCmdInt1
// pass no form, so from those a row can only be chosen.
void TFrmNc::CreeazaConexiuni()
{
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    DCMonede = new TCardLookup<TDBMonede>(
        this, "DCMonede", DBMonede, &TDBMonede::Make, principala, [](TDBMonede *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    auto *part = new TCardLookup<TDBPart>(
        this, "DCPart", DBPart, &TDBPart::Make, principala, [](TDBPart *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    // The validator needs a live view, so it is built when the connection delivers one. Connecting
    // again replaces the earlier validator.
    part->DupaConectare = [this](TDataSet *v) { ValidarePart = std::make_unique<TValidarePartener>(v); };
    DCPart = part;
    auto *cont = new TCardLookup<TDBNCont>(
        this, "DCNCont", DBNCont, &TDBNCont::Make, principala, [](TDBNCont *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmNCont(o); });
    // Same arrangement as for partners: the account validator is tied to the view delivered at
    // connection.
    cont->DupaConectare = [this](TDataSet *v) { ValidareCont = std::make_unique<TValidareCont>(v); };
    DCNCont = cont;
    DCGest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make, principala, [](TDBGest *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCCentreCost = new TCardLookup<TCentreCostDB>(
        this, "DCCentreCost", CentreCostDB, &TCentreCostDB::Make, principala,
        [](TCentreCostDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    // Stand-in: TParcAutoFrm (vehicle card): the vehicles are chosen, their card does not open
    DCParcAuto = new TCardLookup<TParcAutoDB>(this, "DCParcAuto", ParcAutoDB, &TParcAutoDB::Make, principala,
                                              [](TParcAutoDB *m) { return m->ViewMic; });
    DcPers = new TCardLookup<TDBPers>(
        this, "DcPers", DBPers, &TDBPers::Make, principala,
        [](TDBPers *m)
        {
            // The flag is set on the persons module each time this view is asked for, before the
            // view is handed over.
            m->Agent = 1;
            return m->ViewMic;
        },
        [](TComponent *o) -> TComponent * { return new TFrmPers(o); });
    DCAnaliza = new TCardLookup<TAnalizaDB>(
        this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, principala, [](TAnalizaDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    DCAnalizaNod =
        new TCardLookup<TAnalizaDB>(this, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make, principala,
                                    [](TAnalizaDB *m)
                                    {
                                        // The extended view is used only when the constant
                                        // DenNodCompleta is 1. Without KConst, or with another
                                        // value, the plain one is listed.
                                        return KConst && KConst->GetConstObj("DenNodCompleta", true)->AsInteger() == 1
                                                   ? m->ViewAnalizaNodExt
                                                   : m->ViewAnalizaNod;
                                    });
    DCFormatii = new TCardLookup<TFormatiiDB>(
        this, "DCFormatii", FormatiiDB, &TFormatiiDB::Make, principala, [](TFormatiiDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmFormatii(o); });
    DSMifix = new TCardLookup<TProiectSecDB>(this, "DSMifix", ProiectSecDB, &TProiectSecDB::Make, principala,
                                             [](TProiectSecDB *m) { return m->ViewImbMF1; });
    DCCmdInt1 = new TCardLookup<TProiectSecDB>(this, "DCCmdInt1", ProiectSecDB, &TProiectSecDB::Make, principala,
                                               [](TProiectSecDB *m) { return m->ViewMicCIActive; });
    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    DCCarnetDoc->AutoConnect = false;
    DCCarnetDoc->OnConnect = [this](TObject *)
    {
        // The view is looked up at connection time because the notebook object may not exist when
        // the form is built. The data set is shared again only when it differs from the one
        // already held.
        TDataSet *v = DBNc && DBNc->CarnetNC ? DBNc->CarnetNC->ViewCarnet() : nullptr;
        if (DCCarnetDoc->DataSet() != v)
            DCCarnetDoc->ShareDataSet(v);
    };
    // the templates' lookup is bound by the template choice itself
    DCSabloane = new TQlvDBDataConnection(this);
    DCSabloane->SetName("DCSabloane");
    DCSabloane->AutoConnect = false;
}

TFrmNc::~TFrmNc()
{
    // Another window may have registered itself since, so the pointer is cleared only while it
    // still names this one.
    if (DBNc && DBNc->aEditForm == this)
        DBNc->aEditForm = nullptr;
    // Data changes during the teardown would otherwise call methods of a form that is already
    // being destroyed.
    MainSource()->OnDataChange = nullptr;
    MainSource()->OnStateChange = nullptr;
    DSNc1->OnDataChange = nullptr;
    // the validators unhook from their views before the connections release them
    ValidareCont.reset();
    ValidarePart.reset();
}

// The comparison ignores case, which lets DoShow ask for Agent while the column is named agent.
// Null means that no such column exists or that it is not of the grid's own column class.
TQlvDBColumn *TFrmNc::Coloana(const String &Camp) const
{
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
        if (UpperCase(Grid->Columns()->Items(i)->FieldName()) == UpperCase(Camp))
            return dynamic_cast<TQlvDBColumn *>(Grid->Columns()->Items(i));
    return nullptr;
}

void TFrmNc::ColoanaReadOnly(const String &Camp, bool ReadOnly)
{
    if (TColumn *c = Coloana(Camp))
        c->SetReadOnly(ReadOnly);
}

// Settles what depends on the kind of note. Templates lose the import commands but keep the VAT
// and partner rules of ordinary notes; adjustments lose the VAT controls and six columns, and skip
// those rules. The rate is arranged for all kinds.
void TFrmNc::DoShow()
{
    TQlvDBEditForm::DoShow();
    SplitInd = -9999;
    // The archive, lock and expert controls are tied to the subunit and code of the note, so they
    // are set up only when the header is open.
    if (DBNc && DBNc->DocStatus && Deschis(Antet()))
        DBNc->DocStatus->InitControls(this, BArhiva, BExpert, LArhiva, LExpert, nullptr, nullptr, nullptr, POpBloc,
                                      PRedCross, I(Antet(), fNC_Subunitatea), I(Antet(), fNC_CodNC), BAsoc);
    BArhiva->SetVisible(Tag() != 0);
    // The notebook lookup needs both a kind other than template and the constant CarnetNC set to
    // 1.
    BCarnetDoc->SetVisible(Tag() != 0 && KConst && KConst->GetConstObj("CarnetNC", true)->AsInteger() == 1);
    // the header's lookups show their texts from the start
    for (TQlvDBLookup *b : {BMoneda, QlvDBLookup2, BAnaliza})
        if (auto *dc = dynamic_cast<TQlvDBDataConnection *>(b->LookupSource()); dc && dc->EnsureConnected())
            b->UpdateText();
    Grid->InitRunTimeConfig(Name(), IntToStr(Tag()), "?");
    SpeedBtnObj->BtnsInit();
    if (Tag() == 0)
    {
        SetCaption("Sabloane de note contabile");
        BAddSpec->SetVisible(false);
        PBtn->SetVisible(false);
    }
    if (Tag() < 0)
    {
        for (TControl *c : std::initializer_list<TControl *>{PTipTVAe, PTipTVAi, Ltip, cmbBJurnal})
            c->SetVisible(false);
        for (const char *c : {"PersD", "PersC", "TipLinieTVA", "FaraReg", "Agent", "CodAuto"})
            if (TQlvDBColumn *x = Coloana(c))
            {
                x->SetVisible(false);
                x->SetOldVisible(false);
                x->SetCanSelect(false);
            }
        SetCaption("Ajustari IFRS");
    }
    else
    {
        AranjeazaTVA();
        AranjeazaPersPart();
    }
    ArataCurs();
}

void TFrmNc::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    SpeedBtnObj->ReadChild(this);
}

void TFrmNc::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SpeedBtnObj->WriteChild(this);
}

// Currency 0 is the local one: the rate is locked and the caption stays empty. For a foreign
// currency the caption shows its numeric code and the rate can be typed.
void TFrmNc::ArataCurs()
{
    TDataSet *t = Antet();
    if (!Deschis(t))
        return;
    RCurs->SetReadOnly(I(t, fNC_Moneda) == 0);
    lbValuta->SetCaption(I(t, fNC_Moneda) == 0 ? String() : IntToStr(I(t, fNC_Moneda)));
}

void TFrmNc::AranjeazaTVA()
{
    TDataSet *t = Antet();
    if (!Deschis(t) || Tag() < 0)
        return;
    // Journal 3 is sales and 2 is purchases. With the others both panels are hidden, so moving
    // from 3 to 1 leaves none in view.
    PTipTVAe->SetVisible(I(t, fNC_JurnalTVA) == 3);
    PTipTVAi->SetVisible(I(t, fNC_JurnalTVA) == 2);
}

// The partner columns may be clicked when either the note or the current line names a partner.
// With note partner 0 and line partner 57 they are open; with both 0 they are locked, since there
// would be nobody to owe. A null note code means no note is loaded and nothing is changed.
void TFrmNc::AranjeazaPart()
{
    TDataSet *t = Antet(), *l = Linii();
    if (!Deschis(t) || !Deschis(l) || t->Fields(fNC_CodNC)->IsNull())
        return;
    const bool faraPartener = I(t, fNC_Part) == 0 && (l->IsEmpty() || I(l, fNC1_CodPart) == 0);
    for (const char *c : {"PartD", "PartC", "FARAREG"})
        ColoanaReadOnly(c, faraPartener);
}

// A person can be named only on the line, so unlike partners there is no header value to fall back
// on. An empty grid locks both columns.
void TFrmNc::AranjeazaPers()
{
    TDataSet *l = Linii();
    if (!Deschis(l))
        return;
    const bool faraPersoana = l->IsEmpty() || I(l, fNC1_Agent) == 0;
    for (const char *c : {"PersD", "PersC"})
        ColoanaReadOnly(c, faraPersoana);
}

void TFrmNc::AranjeazaPersPart()
{
    AranjeazaPart();
    AranjeazaPers();
}

// Refreshes the window after a navigator operation. Cancel, append, next and previous may bring
// other values on screen, so the status, columns, panels and rate are arranged again; the
// remaining operations only pass the subunit to the server.
void TFrmNc::DupaOperatie(int Operatie)
{
    TDataSet *t = Antet();
    if (!Deschis(t))
        return;
    const int64_t subunit = I(t, fNC_Subunitatea);
    if (Operatie == nopCancel || Operatie == nopAppend || Operatie == nopNext || Operatie == nopPrev)
    {
        if (DBNc->DocStatus)
            DBNc->DocStatus->ReflectActualState(subunit, I(t, fNC_CodNC));
        Grid->HideSecondaryColls();
        AranjeazaTVA();
        AranjeazaPersPart();
        ArataCurs();
        // The notebook's subunit follows only a move between notes, not a cancel or an append.
        if ((Operatie == nopNext || Operatie == nopPrev) && DBNc->CarnetNC)
            DBNc->CarnetNC->SubunitateDocument = int32_t(subunit);
    }
    SetSubunitDocOnServer(subunit);
}

// A null field reports a change of record, and then only per-note state is reset. A named field
// runs its own rule, which may write other header fields, the lines, the obligations and the
// general rows.
void TFrmNc::BaseDSDataChange(TField *Field)
{
    TDataSet *t = Antet();
    if (!Deschis(t))
        return;
    if (!Field)
    {
        FisierImportat.clear();
        if (DBNc->CarnetNC)
            DBNc->CarnetNC->RecordChange();
        return;
    }
    // The flag is shared with DSNc1DataChange, so whatever one rule writes starts no second rule,
    // neither in the header nor in the lines. Each case must therefore update by itself everything
    // that depends on its field.
    if (FInSchimbare)
        return;
    TNcGarda garda(FInSchimbare);
    switch (Field->Index())
    {
    case fNC_NrDoc:
        if (DBNc->CarnetNC)
            DBNc->CarnetNC->TryChangeNrDoc();
        break;
    case fNC_DataDoc:
        TermeneDinData();
        break;
    case fNC_Part:
    {
        // Changing the note's partner may unlock or lock the partner columns, so this comes before
        // the lines are examined.
        AranjeazaPart();
        TDataSet *l = Linii();
        if (!Deschis(l) || l->IsEmpty())
            break;
        // The pending line is posted before the walk, so the bookmark marks a stored row and the
        // cursor can leave it.
        Posteaza(l);
        const TBookmark b = l->GetBookmark();
        for (l->First(); !l->Eof(); l->Next())
        {
            // A line with its own partner is not touched by the header's partner.
            if (I(l, fNC1_CodPart) != 0)
                continue;
            const bool d = I(l, fNC1_PartD) != 0, c = I(l, fNC1_PartC) != 0;
            if (!d && !c)
                continue;
            l->Edit();
            // The account was chosen for the former partner, so each partner side loses it. A line
            // with PartD 1 and PartC 0 loses the debit account and keeps the credit one.
            if (d)
            {
                l->Fields(fNC1_ContD)->SetAsInteger(0);
                l->Fields(fNC1_SimbolContD)->SetAsString(String());
            }
            if (c)
            {
                l->Fields(fNC1_ContC)->SetAsInteger(0);
                l->Fields(fNC1_SimbolContC)->SetAsString(String());
            }
            l->Post();
        }
        if (l->BookmarkValid(b))
            l->GotoBookmark(b);
        // Runs after the lines were settled and carries the new partner to the obligations of
        // lines that name none themselves.
        PropagaInOblig(t, fNC_Part);
        break;
    }
    case fNC_JurnalTVA:
        AranjeazaTVA();
        break;
    case fNC_CodAnaliza:
        EXPERT_CodAnaliza = I(t, fNC_CodAnaliza);
        break;
    case fNC_Valoare:
    case fNC_Curs:
    {
        // A value of 100 at a rate of 4.5 gives 450. In local currency, or while the rate is still
        // null, the value is copied as it is.
        const bool curs = I(t, fNC_Moneda) != 0 && !t->Fields(fNC_Curs)->IsNull();
        t->Fields(fNC_ValoareLei)->SetAsFloat(curs ? F(t, fNC_Valoare) * F(t, fNC_Curs) : F(t, fNC_Valoare));
        if (Field->Index() == fNC_Curs)
            PropagaInGeneral(fNC_Curs, fNCGEN_Curs);
        break;
    }
    case fNC_Moneda:
        PropagaInGeneral(fNC_Moneda, fNCGEN_Moneda);
        // Returning to local currency clears the rate, but under the guard this does not run the
        // rate's own rule. The local value and the rate in the general rows are therefore set
        // here.
        if (I(t, fNC_Moneda) == 0)
        {
            t->Fields(fNC_Curs)->Clear();
            t->Fields(fNC_ValoareLei)->SetAsFloat(F(t, fNC_Valoare));
            PropagaInGeneral(fNC_Curs, fNCGEN_Curs);
        }
        ArataCurs();
        break;
    default:
        break;
    }
}

// Applies the consequences of a change in a line: the note's total, the obligations, the general
// rows, and the accounts or links that no longer fit. It holds the same guard as the header's
// handler.
void TFrmNc::DSNc1DataChange(TField *Field)
{
    TDataSet *l = Linii(), *t = Antet();
    if (!Deschis(l) || !Deschis(t))
        return;
    // Handled before the guard is tested, so OldVal follows the current line even while another
    // rule walks through the lines.
    if (!Field)
    {
        OldVal = l->IsEmpty() ? 0 : F(l, fNC1_Valoare);
        return;
    }
    if (FInSchimbare)
        return;
    TNcGarda garda(FInSchimbare);
    auto constanta = [](const char *s) { return KConst && KConst->GetConstObj(s, true)->AsInteger() == 1; };
    switch (Field->Index())
    {
    case fNC1_ContD:
        PropagaInOblig(l, fNC1_ContD);
        // The fixed asset was chosen for the former debit account, so its code and description go
        // together when that account changes.
        if (I(l, fNC1_CodMifix) != 0)
        {
            InEditare(l);
            l->Fields(fNC1_CodMifix)->SetAsInteger(0);
            l->Fields(fNC1_InfoMF)->SetAsString(String());
        }
        // The cost centre is tested against the new debit account and may be reset to 0.
        VerificaCentru();
        break;
    case fNC1_ContC:
    case fNC1_IContD:
    case fNC1_IContC:
    case fNC1_Termen:
        PropagaInOblig(l, Field->Index());
        break;
    case fNC1_Valoare:
    {
        PropagaInOblig(l, fNC1_Valoare);
        const double nou = F(l, fNC1_Valoare);
        InEditare(t);
        // The total moves by the difference instead of being summed again. With a total of 500 and
        // a line going from 120 to 150 it becomes 500 - 120 + 150 = 530.
        t->Fields(fNC_Valoare)->SetAsFloat(F(t, fNC_Valoare) - OldVal + nou);
        const bool curs = I(t, fNC_Moneda) != 0 && !t->Fields(fNC_Curs)->IsNull();
        // Written here because the guard keeps the header's own rule for the total from running.
        t->Fields(fNC_ValoareLei)->SetAsFloat(curs ? F(t, fNC_Valoare) * F(t, fNC_Curs) : F(t, fNC_Valoare));
        // A second change in the same line must be measured from the value just counted, not from
        // the one the line had when it was entered.
        OldVal = nou;
        break;
    }
    case fNC1_CodCentru:
        // The centre reaches the obligations only when the constant ScadenteAutomateCost is 1; the
        // analysis node has a constant of its own below.
        if (constanta("ScadenteAutomateCost"))
            PropagaInOblig(l, fNC1_CodCentru);
        break;
    case fNC1_CodAnalizaNod:
        if (constanta("ScadenteAutomateNodA"))
            PropagaInOblig(l, fNC1_CodAnalizaNod);
        break;
    // Accounts on the sides held by a person depended on the former person and are cleared; sides
    // without that mark keep theirs.
    case fNC1_Agent:
        AranjeazaPers();
        if (I(l, fNC1_PersD) != 0)
        {
            l->Fields(fNC1_ContD)->SetAsInteger(0);
            l->Fields(fNC1_SimbolContD)->SetAsString(String());
        }
        if (I(l, fNC1_PersC) != 0)
        {
            l->Fields(fNC1_ContC)->SetAsInteger(0);
            l->Fields(fNC1_SimbolContC)->SetAsString(String());
        }
        break;
    case fNC1_CodPart:
        // While a line is being completed or brought in from a template, its accounts arrive
        // together with the partner and must not be wiped here.
        if (DBNc->InsertNewLine || DBNc->ImportDinSablon || l->IsEmpty())
            break;
        AranjeazaPart();
        // The same steps serve debit and credit. A partner side loses its account index, code and
        // symbol, because they were picked for the former partner.
        for (const auto &[flag, icont, cont, simbol] :
             {std::tuple{fNC1_PartD, fNC1_IContD, fNC1_ContD, fNC1_SimbolContD},
              std::tuple{fNC1_PartC, fNC1_IContC, fNC1_ContC, fNC1_SimbolContC}})
        {
            if (I(l, flag) == 0)
                continue;
            l->Fields(icont)->SetAsInteger(0);
            l->Fields(cont)->SetAsInteger(0);
            l->Fields(simbol)->SetAsString(String());
            // Without a line partner the side stops being a partner side.
            if (I(l, fNC1_CodPart) == 0)
                l->Fields(flag)->SetAsInteger(0);
        }
        // Skipped when the line's partner is cleared while the note has one, since the copy would
        // write partner 0 into the obligations.
        if (I(l, fNC1_CodPart) != 0 || I(t, fNC_Part) == 0)
            PropagaInOblig(l, fNC1_CodPart);
        break;
    case fNC1_FaraReg:
    {
        TDataSet *g = DBNc->General;
        const int64_t linie = I(l, fNC1_CodNC1);
        // A line can have one general row for debit and one for credit, so the walk does not stop
        // at the first match.
        for (g->First(); !g->Eof(); g->Next())
            if (I(g, fNCGEN_CodDoc) == linie)
            {
                g->Edit();
                g->Fields(fNCGEN_FaraReg)->SetAsLargeInt(I(l, fNC1_FaraReg));
                g->Post();
            }
        break;
    }
    default:
        break;
    }
}

// Clicks on a flag column switch it; clicks on an account, asset or order column open a choice.
// The writes are not guarded, so DSNc1DataChange applies its field rules to them as if they were
// typed.
void TFrmNc::GridEditButtonClick(int Camp)
{
    TDataSet *l = Linii();
    if (!Deschis(l) || l->IsEmpty())
        return;
    const int64_t linie = I(l, fNC1_CodNC1);
    // Used by the debit flags only. Abort raises a silent exception, which leaves the whole click
    // before the line was touched.
    auto imbunatatire = [&]
    {
        if (DBNc->ImbunatatireStinsa(linie))
        {
            MultiLangMsgDlg("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu o "
                            "poti sterge",
                            String(), mtConfirmation, taCenter, {mbOK}, mbOK, 0);
            Abort();
        }
    };
    switch (Camp)
    {
    case fNC1_PartD:
    case fNC1_PartC:
    {
        if (Camp == fNC1_PartD)
            imbunatatire();
        const bool debit = Camp == fNC1_PartD;
        // The meaning code depends on the current note and side, and it is what tells the debit
        // obligation of a line from the credit one.
        const int32_t sem = debit ? Func_tsNotaContabilaDebit() : Func_tsNotaContabilaCredit();
        const bool pornit = I(l, Camp) == 0;
        InEditare(l);
        // The obligation is dealt with before the flag. A settled one aborts inside
        // DoCheckDeleteOblig, so the flag stays on and still agrees with the stored obligation.
        if (!pornit)
            DoCheckDeleteOblig(sem);
        else
        {
            // A side belongs to a partner or to a person, never both, so the person flag goes off
            // before the obligation is written.
            l->Fields(debit ? fNC1_PersD : fNC1_PersC)->SetAsInteger(0);
            ScrieLinieObligatii(sem);
        }
        InEditare(l);
        l->Fields(Camp)->SetAsInteger(pornit ? 1 : 0);
        // Either switch changes the way the account is chosen, so the old account is dropped. The
        // index chosen later in PreiaCont reaches the obligation through the line's change
        // handler.
        l->Fields(debit ? fNC1_ContD : fNC1_ContC)->SetAsInteger(0);
        l->Fields(debit ? fNC1_SimbolContD : fNC1_SimbolContC)->SetAsString(String());
        break;
    }
    case fNC1_PersD:
    case fNC1_PersC:
    {
        if (Camp == fNC1_PersD)
            imbunatatire();
        const bool debit = Camp == fNC1_PersD;
        const bool pornit = I(l, Camp) == 0;
        InEditare(l);
        l->Fields(Camp)->SetAsInteger(pornit ? 1 : 0);
        // Turning the person on takes the side away from the partner; turning it off leaves the
        // partner flag as it was.
        if (pornit)
            l->Fields(debit ? fNC1_PartD : fNC1_PartC)->SetAsInteger(0);
        l->Fields(debit ? fNC1_ContD : fNC1_ContC)->SetAsInteger(0);
        l->Fields(debit ? fNC1_SimbolContD : fNC1_SimbolContC)->SetAsString(String());
        break;
    }
    case fNC1_FaraReg:
        InEditare(l);
        // Anything other than 1, including an empty value, becomes 1 at the first click.
        l->Fields(fNC1_FaraReg)->SetAsInteger(I(l, fNC1_FaraReg) == 1 ? 0 : 1);
        break;
    case fNC1_SimbolContD:
    case fNC1_SimbolContC:
        PreiaCont(Camp == fNC1_SimbolContD);
        break;
    case fNC1_InfoMF:
        InfoMFClick();
        break;
    case fNC1_CmdInt:
        CmdIntClick();
        break;
    default:
        break;
    }
}

// Picks the account of one side in one of three ways. Person and partner sides store an account
// index, plain sides store an account code taken from the chart. All three store the symbol, and
// only the plain side is posted at once.
void TFrmNc::PreiaCont(bool Debit)
{
    TDataSet *l = Linii();
    const int flag = Debit ? fNC1_PartD : fNC1_PartC, pers = Debit ? fNC1_PersD : fNC1_PersC,
              icont = Debit ? fNC1_IContD : fNC1_IContC, simbol = Debit ? fNC1_SimbolContD : fNC1_SimbolContC;
    int32_t index = int32_t(I(l, icont));
    String sim;
    if (I(l, pers) != 0)
    {
        // The choice is made among the accounts of a person, so without one there is nothing to
        // list.
        if (I(l, fNC1_Agent) == 0)
        {
            Eroare("Selecteaza mai intai persoana !!");
            return;
        }
        if (!ChangeContIoPers(I(l, fNC1_Agent), index, Grid, index, sim))
            return;
    }
    else if (I(l, flag) != 0)
    {
        TDataSet *o = DBNc->ObligPIF;
        // The filter names the line but no side, so a settled obligation on either side blocks the
        // account change on both.
        Filtreaza(o, "CodTrezor1 = " + IntToStr(I(l, fNC1_CodNC1)));
        bool stinsa = false;
        for (o->First(); !o->Eof() && !stinsa; o->Next())
            stinsa = Obligatie_Stinsa(I(o, fOBLIGPIF_CodObligPIF)) != 0;
        // The filter is lifted before the outcome is examined, so it is gone on both the refusal
        // and the normal path.
        o->SetFiltered(false);
        if (stinsa)
        {
            MultiLangMsgDlg("``Aceasta obligatie este stinsa. Nu poti modifica contul. ", String(), mtInformation,
                            taCenter, {mbOK}, mbOK, 0);
            return;
        }
        // The partner may come from the line or from the note; only when both are 0 is the user
        // asked for one.
        if (CodPartener() == 0)
        {
            Eroare("Selecteaza mai intai partenerul!!");
            return;
        }
        bool egal = false;
        if (!ChangeContIoPart(int32_t(CodPartener()), index, Grid, index, sim, egal))
            return;
    }
    else
    {
        int64_t cod = 0;
        if (!AlegeCont(Debit, cod, sim))
            return;
        InEditare(l);
        l->Fields(Debit ? fNC1_ContD : fNC1_ContC)->SetAsLargeInt(cod);
        l->Fields(simbol)->SetAsString(sim);
        Posteaza(l);
        return;
    }
    InEditare(l);
    l->Fields(icont)->SetAsInteger(index);
    l->Fields(simbol)->SetAsString(sim);
}

// Opens the search list of a connection with the row of code Cod proposed. True means a row was
// chosen and the connection's data set stands on it, which is how callers read the result. A
// failed connection or a view without properties gives false, like a cancelled choice.
bool TFrmNc::CautaIn(TQlvDBDataConnection *DC, int64_t Cod)
{
    if (!DC->EnsureConnected())
        return false;
    TQlvDBDataViewProps *p = GetDataViewProps(DC->DataSet());
    if (!p)
        return false;
    // Character 13 is Enter, passed as the key that opened the search.
    QChar key(13);
    return p->ShowSearch(key, Grid, 0, Cod, 0) == 1;
}

// Returns the account chosen for a plain side without writing to the line. Cod and Simbol are
// filled before the checks, so they count only when the result is true.
bool TFrmNc::AlegeCont(bool Debit, int64_t &Cod, String &Simbol)
{
    TDataSet *l = Linii();
    const int cont = Debit ? fNC1_ContD : fNC1_ContC;
    if (!CautaIn(DCNCont, I(l, cont)))
        return false;
    TDataSet *v = DCNCont->DataSet();
    Cod = v->FieldByName("CodCont")->AsLargeInt();
    Simbol = v->FieldByName("Simbol")->AsString();
    // Choosing the account already in the line counts as no change, which spares the user the
    // questions below.
    if (Cod == I(l, cont))
        return false;
    const int64_t linie = I(l, fNC1_CodNC1);
    // Prepaid expense or deferred income records hang on this line, so the user must agree first;
    // a refusal keeps the old account.
    if (DBNc->AreCheltAvans(linie))
    {
        const String intrebare =
            Debit
                ? String("Aceasta plata figureaza in evidenta cheltuielilor in avans#Modificarea acestui cont va avea "
                         "ca efect si stergerea acestor cheltuieli.# Continui modificarea ?")
                : String("``Aceasta nota contabila figureaza in evidenta veniturilor in avans.") + QChar(13) +
                      QChar(13) + "Modificarea acestui cont va avea ca efect stergerea lui din aceasta evidenta" +
                      QChar(13) + QChar(13) + "Continui ?";
        if (!NcConfirmat(intrebare))
            return false;
    }
    // Only the debit side carries the fixed asset link, and an improvement already used elsewhere
    // must keep its account.
    if (Debit && I(l, fNC1_CodMifix) != 0 && DBNc->ImbunatatireStinsa(linie))
    {
        MultiLangMsgDlg("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu o poti "
                        "sterge",
                        String(), mtConfirmation, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

// Links the line to a fixed asset. It works only when the debit account is one for improvements
// and otherwise returns in silence. Changing that account later removes the link again, in
// DSNc1DataChange.
void TFrmNc::InfoMFClick()
{
    TDataSet *l = Linii();
    if (!EsteImbunatatireMF(I(l, fNC1_ContD)))
        return;
    if (!CautaIn(DSMifix, I(l, fNC1_CodMifix)))
        return;
    TDataSet *v = DSMifix->DataSet();
    const int64_t linie = I(l, fNC1_CodNC1);
    // An asset tied to an improvement already in use may not be replaced, whichever row was
    // chosen.
    if (DBNc->ImbunatatireStinsa(linie))
    {
        Eroare("Pozitie implicata in modificari de pret.##Nu poti inlocui mijlocul fix actual");
        return;
    }
    const int64_t mf = v->FieldByName("CodMifix")->AsLargeInt();
    InEditare(l);
    l->Fields(fNC1_CodMifix)->SetAsLargeInt(mf);
    // The text joins inventory number and name, so 1024 and Strung give 1024-Strung. Code 0 means
    // no asset and empties the text.
    l->Fields(fNC1_InfoMF)
        ->SetAsString(mf == 0
                          ? String()
                          : v->FieldByName("NrInventar")->AsString() + "-" + v->FieldByName("Denumire")->AsString());
    // the improvements' view names the unit in Gest; a code there is the line's unit
    int64_t gest = 0;
    // Gest arrives as text; when it is not a whole number the line keeps the unit it had.
    if (TryStrToInt64(Trim(v->FieldByName("Gest")->AsString()), gest))
        l->Fields(fNC1_CodGest)->SetAsLargeInt(gest);
    Posteaza(l);
}

// Chooses an internal order for the line from those of its management unit and stores both its
// code and its number.
void TFrmNc::CmdIntClick()
{
    TDataSet *l = Linii();
    const int64_t gest = I(l, fNC1_CodGest);
    // A unit is required, because the list is restricted by it. The connection is ensured before
    // ProiectSecDB and its view are used below.
    if (gest < 1 || !DCCmdInt1->EnsureConnected())
        return;
    // the orders of the line's management unit
    ProiectSecDB->SetIntVar(15, gest);
    ProiectSecDB->SetIntVar(17, 0);
    TDataSet *v = DCCmdInt1->DataSet();
    // An open view still holds rows fetched for earlier values, so it is closed and opened to read
    // with the unit just set.
    v->Close();
    v->Open();
    if (!CautaIn(DCCmdInt1, I(l, fNC1_CodCmdInt)))
        return;
    InEditare(l);
    l->Fields(fNC1_CodCmdInt)->SetAsLargeInt(v->FieldByName("CODCOMANDA1")->AsLargeInt());
    l->Fields(fNC1_CmdInt)->SetAsString(v->FieldByName("NrDoc")->AsString());
    Posteaza(l);
}

// The new line is posted at once, so it already stands in the table before anything is typed into
// it.
void TFrmNc::BAddArtClick()
{
    TDataSet *l = Linii();
    l->Append();
    Posteaza(l);
}

void TFrmNc::BDelArtClick()
{
    TDataSet *l = Linii(), *t = Antet();
    if (!Deschis(l) || l->IsEmpty())
        return;
    // The value is read before the deletion, because afterwards the cursor stands on another line
    // or on none.
    const double v = F(l, fNC1_Valoare);
    // a refused deletion aborts here: the total loses the value only of a line that went
    l->Delete();
    InEditare(t);
    // A total of 530 less a deleted line of 150 becomes 380. No guard is held here, so the
    // header's rule for the total also refreshes the local value.
    t->Fields(fNC_Valoare)->SetAsFloat(F(t, fNC_Valoare) - v);
}

void TFrmNc::BJurnalClick()
{
    // The tool lives on the stack for the length of this call, while the module holds only a
    // borrowed pointer to it.
    TToolsNC motor(0, DBNc, nullptr, KConst);
    DBNc->JurnTool = &motor;
    // Clears that pointer on each way out, including an exception from ShowJurnal. Being declared
    // after the tool, it is destroyed first, so the pointer does not outlive the object.
    struct Final
    {
        ~Final() { DBNc->JurnTool = nullptr; }
    } final;
    motor.ShowJurnal(this, false);
}

// Takes the cost centre off a line when the rules of its debit account do not list it. A line
// without a centre, or a firm without open rules, is left alone.
void TFrmNc::VerificaCentru()
{
    TDataSet *l = Linii();
    TDataSet *reguli = KConst ? KConst->CentreDef.get() : nullptr;
    if (I(l, fNC1_CodCentru) == 0 || !reguli || !reguli->Active())
        return;
    // the firm's default cost-centre rules of the new debit account, when it has any, name the centres it takes
    bool areReguli = false, permis = false;
    TMemTable r(nullptr);
    // A cloned cursor walks the shared rules without moving the position other code may rely on.
    r.CloneCursor(*reguli, true);
    for (r.First(); !r.Eof() && !permis; r.Next())
        if (r.FieldByName("CodCont")->AsLargeInt() == I(l, fNC1_ContD))
        {
            areReguli = true;
            permis = r.FieldByName("CODCENTRU")->AsLargeInt() == I(l, fNC1_CodCentru);
        }
    // An account without rules takes any centre. If its rules name centres 3 and 7, a line with 7
    // keeps it and a line with 5 is reset to 0.
    if (!areReguli || permis)
        return;
    InEditare(l);
    l->Fields(fNC1_CodCentru)->SetAsInteger(0);
}

void TFrmNc::UmpleCentre()
{
    TDataSet *l = Linii();
    if (!Deschis(l) || !KConst)
        return;
    // A line still being edited is posted first, so its newest account and unit take part in the
    // walk.
    Posteaza(l);
    for (l->Last(); !l->Bof(); l->Prior())
    {
        // Only lines whose debit is an expense account receive a centre; the others are passed
        // over.
        if (KConst->EChelt(l->Fields(fNC1_SimbolContD)->AsString(), I(l, fNC1_ContD)))
        {
            int64_t centru = 0;
            KConst->BagaCodCentru(l, 0, I(l, fNC1_ContD), I(l, fNC1_CodGest), 1, centru, I(l, fNC1_CodFormatie));
        }
        // Ends on the first record, without stepping back beyond it.
        if (l->RecNo() <= 1)
            break;
    }
}

// ---- obligations ----

int32_t TFrmNc::SemnObligatie(int32_t Semnificatie, int32_t ICont)
{
    // The sign depends on the account index and the side. Index 5 gives -1 on debit and +1 on
    // credit; index 3 gives the reverse. The two lists together cover 2 to 59 without overlap, and
    // an index outside them, such as 0, gives 1 on both sides.
    int32_t semn = 1;
    if (InLista(ICont, {{2, 2}, {5, 6}, {8, 9}, {15, 17}, {20, 20}, {23, 29}, {35, 59}}))
        semn = -1;
    else if (InLista(ICont, {{3, 4}, {7, 7}, {10, 14}, {18, 19}, {21, 22}, {30, 34}}))
        semn = 1;
    else
        return 1;
    // Ordinary and adjustment notes have separate debit meanings and both count as debit; any
    // other meaning is treated as credit and flips the sign.
    const bool debit = Semnificatie == tsNotaContabilaDebit || Semnificatie == tsNotaContabilaAjustareDebit;
    return debit ? semn : -semn;
}

// Creates the obligation of one side of the current line, together with the general row it hangs
// on. Templates get none.
void TFrmNc::ScrieLinieObligatii(int32_t Semnificatie)
{
    TDataSet *t = Antet(), *l = Linii();
    if (I(t, fNC_Sablon) >= 1)
        return;
    InEditare(l);
    Filtreaza(DBNc->ObligPIF, "(CodTrezor1 = " + IntToStr(I(l, fNC1_CodNC1)) + ") and (Semnificatie = " +
                                  IntToStr(int64_t(Semnificatie)) + ")");
    // One obligation per line and side: a second call for the same side finds the first and leaves
    // it as it is.
    if (!DBNc->ObligPIF->IsEmpty())
        return;
    // The general row has to come first, because the obligation stores its code through
    // FUltimGeneral.
    ScrieInGeneral(Semnificatie);
    ScrieInOblig(Semnificatie);
}

void TFrmNc::ScrieInGeneral(int32_t Semnificatie)
{
    TDataSet *t = Antet(), *l = Linii(), *g = DBNc->General;
    g->Append();
    g->Fields(fNCGEN_TipDoc)->SetAsInteger(35);
    // The general row points to the line and not to the note, which is how the change of FaraReg
    // finds it again.
    g->Fields(fNCGEN_CodDoc)->SetAsLargeInt(I(l, fNC1_CodNC1));
    g->Fields(fNCGEN_Moneda)->SetAsLargeInt(I(t, fNC_Moneda));
    g->Fields(fNCGEN_Curs)->SetAsFloat(F(t, fNC_Curs));
    g->Fields(fNCGEN_Semnificatie)->SetAsInteger(Semnificatie);
    g->Fields(fNCGEN_FaraReg)->SetAsLargeInt(I(l, fNC1_FaraReg));
    g->Post();
    // Kept for ScrieInOblig, which must follow before another general row is written.
    FUltimGeneral = I(g, fNCGEN_CodGeneral);
}

void TFrmNc::ScrieInOblig(int32_t Semnificatie)
{
    TDataSet *t = Antet(), *l = Linii(), *o = DBNc->ObligPIF;
    const bool debit = Semnificatie == Func_tsNotaContabilaDebit();
    const int32_t icont = int32_t(I(l, debit ? fNC1_IContD : fNC1_IContC));
    o->Append();
    o->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(FUltimGeneral);
    o->Fields(fOBLIGPIF_Semnificatie)->SetAsInteger(Semnificatie);
    // The line's own partner wins over the note's, the same order CodPartener uses.
    o->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(I(l, fNC1_CodPart) != 0 ? I(l, fNC1_CodPart) : I(t, fNC_Part));
    o->Fields(fOBLIGPIF_ICont)->SetAsInteger(icont);
    // On debit with index 5, a line of 200 is stored as -200. When the index is not chosen yet the
    // sign is provisional, and PropagaInOblig works it out again once it is.
    o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(SemnObligatie(Semnificatie, icont) * F(l, fNC1_Valoare));
    o->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(I(l, fNC1_CodNC1));
    // A null or zero due date counts as missing, and the document date takes its place.
    o->Fields(fOBLIGPIF_Termen)->SetValue(l->Fields(fNC1_Termen)->IsNull() || F(l, fNC1_Termen) == 0
                                              ? t->Fields(fNC_DataDoc)->AsVariant()
                                              : l->Fields(fNC1_Termen)->AsVariant());
    o->Fields(fOBLIGPIF_CodCentru)->SetAsLargeInt(I(l, fNC1_CodCentru));
    o->Post();
}

// Removes the obligation of one side, or aborts when it has been settled. The abort also stops the
// caller, so this must run before the side's flag is changed. No obligation means nothing to do.
void TFrmNc::DoCheckDeleteOblig(int32_t Semnificatie)
{
    TDataSet *l = Linii(), *o = DBNc->ObligPIF;
    Filtreaza(o, "(CodTrezor1 = " + IntToStr(I(l, fNC1_CodNC1)) + ") and (Semnificatie = " +
                     IntToStr(int64_t(Semnificatie)) + ")");
    if (o->IsEmpty())
        return;
    // Testing one row is enough, as ScrieLinieObligatii keeps a single obligation for a line and
    // side.
    o->First();
    if (Obligatie_Stinsa(I(o, fOBLIGPIF_CodObligPIF)) != 0)
    {
        Eroare("Sunt tranzactii care sting nota contabila la care vrei sa renunti  !## Nu poti renunta la ea !");
        Abort();
    }
    o->Delete();
}

// Copies a changed field to the obligations already written. From the header only the partner is
// passed on; from a line, the field named by fldIndex. It creates and deletes nothing.
void TFrmNc::PropagaInOblig(TDataSet *Sursa, int fldIndex)
{
    TDataSet *t = Antet(), *l = Linii(), *o = DBNc->ObligPIF;
    if (Sursa == t)
    {
        if (fldIndex != fNC_Part)
            return;
        // lines naming their own partner keep it
        TMemTable linii(nullptr);
        // Lines are searched through a clone, so the grid's current line does not move.
        linii.CloneCursor(*l, true);
        Filtreaza(o, String());
        for (o->First(); !o->Eof(); o->Next())
        {
            bool propriu = false;
            for (linii.First(); !linii.Eof(); linii.Next())
                if (I(&linii, fNC1_CodNC1) == I(o, fOBLIGPIF_CodTrezor1))
                {
                    propriu = I(&linii, fNC1_CodPart) != 0;
                    break;
                }
            if (propriu)
                continue;
            o->Edit();
            o->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(I(t, fNC_Part));
            o->Post();
        }
        return;
    }
    const String linie = "(CodTrezor1 = " + IntToStr(I(l, fNC1_CodNC1)) + ")";
    // Account changes concern one side, so its meaning is added to the filter; without it a new
    // debit account would overwrite the credit obligation too.
    auto cuSens = [&](bool Debit)
    {
        return linie + " and (Semnificatie = " +
               IntToStr(int64_t(Debit ? Func_tsNotaContabilaDebit() : Func_tsNotaContabilaCredit())) + ")";
    };
    // Value, due date, partner, centre and node belong to the whole line, so by default both sides
    // are updated.
    String filtru = linie;
    int icont = -1;
    switch (fldIndex)
    {
    // A partner side's obligation keeps the side's account index: an account code is no index.
    case fNC1_ContD:
    case fNC1_IContD:
        filtru = cuSens(true);
        icont = fNC1_IContD;
        break;
    case fNC1_ContC:
    case fNC1_IContC:
        filtru = cuSens(false);
        icont = fNC1_IContC;
        break;
    default:
        break;
    }
    Filtreaza(o, filtru);
    // The loop changes neither the line code nor the meaning, the two fields of the filter, so
    // rows do not drop out of the set while it is walked.
    for (o->First(); !o->Eof(); o->Next())
    {
        o->Edit();
        switch (fldIndex)
        {
        case fNC1_CodGest:
            o->Fields(fOBLIGPIF_CodGest)->SetAsLargeInt(I(l, fNC1_CodGest));
            break;
        case fNC1_CodCentru:
            o->Fields(fOBLIGPIF_CodCentru)->SetAsLargeInt(I(l, fNC1_CodCentru));
            break;
        case fNC1_CodAnalizaNod:
            o->Fields(fOBLIGPIF_CodAnalizaNod)->SetAsLargeInt(I(l, fNC1_CodAnalizaNod));
            break;
        case fNC1_CodPart:
            o->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(I(l, fNC1_CodPart));
            break;
        case fNC1_Termen:
            o->Fields(fOBLIGPIF_Termen)->SetValue(l->Fields(fNC1_Termen)->AsVariant());
            break;
        default:
            // The index is written before the value, because the sign below is read from the
            // obligation's own index. Moving a debit side of 200 from index 5 to 7 turns -200 into
            // 200.
            if (icont >= 0)
                o->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(I(l, icont));
            // Both a new index and a new value require the signed amount again; each obligation
            // uses its own meaning, so the two sides of a line may get opposite signs.
            if (icont >= 0 || fldIndex == fNC1_Valoare)
                o->Fields(fOBLIGPIF_Valoare)
                    ->SetAsFloat(SemnObligatie(int32_t(I(o, fOBLIGPIF_Semnificatie)), int32_t(I(o, fOBLIGPIF_ICont))) *
                                 F(l, fNC1_Valoare));
            break;
        }
        o->Post();
    }
}

// Writes one header field into the general rows. A null source clears the target instead of
// storing a zero, and copying as text lets one routine serve both the currency code and the rate.
void TFrmNc::PropagaInGeneral(int fldSursa, int fldDest)
{
    TDataSet *t = Antet(), *g = DBNc->General;
    for (g->First(); !g->Eof(); g->Next())
    {
        g->Edit();
        if (t->Fields(fldSursa)->IsNull())
            g->Fields(fldDest)->Clear();
        else
            g->Fields(fldDest)->SetAsString(t->Fields(fldSursa)->AsString());
        g->Post();
    }
}

// Gives the document date as due date to lines with a partner or person side that have none. A due
// date already present stays, including one filled here earlier: if 10 March was filled in, moving
// the document to 15 March leaves it.
void TFrmNc::TermeneDinData()
{
    TDataSet *t = Antet(), *l = Linii(), *o = DBNc->ObligPIF;
    if (!Deschis(l))
        return;
    Posteaza(l);
    const Variant data = t->Fields(fNC_DataDoc)->AsVariant();
    const TBookmark b = l->GetBookmark();
    for (l->First(); !l->Eof(); l->Next())
    {
        const bool parte = I(l, fNC1_PartD) || I(l, fNC1_PartC) || I(l, fNC1_PersD) || I(l, fNC1_PersC);
        if (!parte || !(l->Fields(fNC1_Termen)->IsNull() || F(l, fNC1_Termen) == 0))
            continue;
        l->Edit();
        l->Fields(fNC1_Termen)->SetValue(data);
        l->Post();
        // The header's rule holds the guard during this call, so the line's own rule does not pass
        // the date on; the obligations are written here.
        Filtreaza(o, "CodTrezor1 = " + IntToStr(I(l, fNC1_CodNC1)));
        for (o->First(); !o->Eof(); o->Next())
        {
            o->Edit();
            o->Fields(fOBLIGPIF_Termen)->SetValue(data);
            o->Post();
        }
    }
    if (l->BookmarkValid(b))
        l->GotoBookmark(b);
}

// ---- symbol resolvers ----

bool TFrmNc::Cauta(const String &Sql, const String &Valoare)
{
    // The table is shared by all resolvers, so each search discards the previous result and its
    // fields must be read before the next one. The searched text travels as parameter s, which
    // each statement has to contain.
    BufTbl->Close();
    BufTbl->SetSQLText(Sql);
    BufTbl->ParamByName("s").SetAsString(Valoare);
    BufTbl->Open();
    return !BufTbl->Eof();
}

int64_t TFrmNc::GetCodContBySimbol(String &Simbol)
{
    const String s = Trim(Simbol);
    const char *sql = "SELECT CODCONT FROM <OWNER>.NCONT WHERE TRIM(SIMBOL) = :s";
    // The account with the unit's suffix is tried first. For 371 and suffix .01 it looks for
    // 371.01 and, if found, hands that symbol back to the caller. The suffix comes from the latest
    // GetCodGestBySimbol, so the unit must be resolved before the account.
    if (!AnaliticGest.isEmpty() && Cauta(sql, s + AnaliticGest))
    {
        Simbol = s + AnaliticGest;
        return BufTbl->Fields(0)->AsLargeInt();
    }
    // Without such an account the plain symbol is used and the caller's text is left unchanged.
    // Only when this fails too is the user told, and 0 returned.
    if (Cauta(sql, s))
        return BufTbl->Fields(0)->AsLargeInt();
    Eroare(Format("Cont necunoscut (%s)", {s}));
    return 0;
}

int64_t TFrmNc::GetCodPersByCNP(const String &CNP, int64_t &Nod, String &Marca)
{
    // The node is zeroed at once, but Marca keeps its earlier content when nobody is found, so it
    // counts only with a result other than 0.
    Nod = 0;
    if (!Cauta("SELECT CODPERS, COALESCE(CODANALIZANOD, 0), MARCA FROM <OWNER>.NPERS WHERE TRIM(CNP) = :s", Trim(CNP)))
        return 0;
    Nod = BufTbl->Fields(1)->AsLargeInt();
    Marca = BufTbl->Fields(2)->AsString();
    return BufTbl->Fields(0)->AsLargeInt();
}

int64_t TFrmNc::GetCodPartByRO(const String &Text, int32_t &Tip)
{
    // The first three characters tell the side: [D]123 gives Tip 0 and code 123, [C]123 gives Tip
    // 1. Any other start returns 0 and leaves Tip as it was.
    const String prefix = UpperCase(Copy(Text, 1, 3));
    if (prefix == "[D]")
        Tip = 0;
    else if (prefix == "[C]")
        Tip = 1;
    else
        return 0;
    const String cod = Trim(Copy(Text, 4, Length(Text)));
    // Several partners may share a fiscal code; the ordering makes the lowest partner code the one
    // returned each time.
    if (!Cauta("SELECT DISTINCT CODPART FROM <OWNER>.NPARTCODFISC WHERE TRIM(CODFISCAL) = :s ORDER BY CODPART", cod))
        return 0;
    return BufTbl->Fields(0)->AsLargeInt();
}

int64_t TFrmNc::GetCodGestBySimbol(const String &Simbol)
{
    // Cleared before the search, so an unknown or refused unit does not leave its predecessor's
    // suffix to the next account lookup.
    AnaliticGest.clear();
    if (!Cauta("SELECT CODGEST, CODSUBUNIT, ANALITICCONT FROM <OWNER>.NGEST WHERE UPPER(TRIM(SIMBOL)) = :s",
               UpperCase(Trim(Simbol))))
        return 0;
    TDataSet *t = Antet();
    // -1 sets a unit of another subunit apart from an unknown one, which gives 0. With no note
    // open there is no subunit to compare and the test is skipped.
    if (Deschis(t) && BufTbl->Fields(1)->AsLargeInt() != I(t, fNC_Subunitatea))
        return -1;
    AnaliticGest = Trim(BufTbl->Fields(2)->AsString());
    // The suffix is joined directly to an account symbol, so 01 becomes .01, while .01 stays as it
    // is.
    if (!AnaliticGest.isEmpty() && Copy(AnaliticGest, 1, 1) != ".")
        AnaliticGest = "." + AnaliticGest;
    return BufTbl->Fields(0)->AsLargeInt();
}

int64_t TFrmNc::GetCodCentruBySimbol(const String &Simbol)
{
    // Case and outer blanks are ignored on both sides of the comparison; 0 means the centre was
    // not found.
    if (!Cauta("SELECT CODCENTRU FROM <OWNER>.CENTRECOST WHERE UPPER(TRIM(SIMBOL)) = :s", UpperCase(Trim(Simbol))))
        return 0;
    return BufTbl->Fields(0)->AsLargeInt();
}

int64_t TFrmNc::GetCodFormatieBySimbol(const String &Simbol, int64_t &CodGest)
{
    if (!Cauta("SELECT CODFORMATIE, COALESCE(CODGEST, 0) FROM <OWNER>.FORMATII WHERE UPPER(TRIM(SIMBOL)) = :s",
               UpperCase(Trim(Simbol))))
        return 0;
    const int64_t gest = BufTbl->Fields(1)->AsLargeInt();
    // A team without a unit fits any unit, otherwise it must be the one in CodGest, and a mismatch
    // is reported as 0, like an unknown symbol. CodGest is only read here.
    return gest == 0 || gest == CodGest ? BufTbl->Fields(0)->AsLargeInt() : 0;
}

int64_t TFrmNc::CodPartener()
{
    TDataSet *l = Linii(), *t = Antet();
    // The current line's partner comes first and the note's is the fallback; 0 means that neither
    // names one.
    if (Deschis(l) && !l->IsEmpty() && I(l, fNC1_CodPart) != 0)
        return I(l, fNC1_CodPart);
    return Deschis(t) ? I(t, fNC_Part) : 0;
}
