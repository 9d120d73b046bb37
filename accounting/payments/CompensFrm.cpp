// The compensation document window.
#include "accounting/payments/CompensFrm.h"
#include "accounting/payments/TipPartIncertDB.h"
#include "accounting/payments/TipPartIncertFrm.h"

#include "accounting/treasury/CCmpBase.h"
#include "accounting/treasury/NCompensDB.h"
#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NContFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NMonedeDB.h"
#include "platform/rtl/Format.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/PersFrm.h"
#include "session/NConstDB.h"
#include "tools/Validatori.h"
#include "documents/obligations/TrezorCodes.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace
{
// the combo's order of kinds
constexpr int32_t Ordine[] = {0, 1, 4, 3, 2, 5, 6};
// The captions follow Ordine: row r of the combo shows Captii[r] and stands for type Ordine[r].
// Row 2 is therefore type 4 and row 4 is type 2. The two arrays, and the bound of 7 in TipLaRand,
// have to change together, or a caption would select another type.
const char *const Captii[] = {"Compensare clasica",
                              "Inregistrare clienti incerti/litigii si ajustari",
                              "Inregistrare ajustari debitori diversi",
                              "Suplim. ajustari clienti incerti/debitori diversi",
                              "Soldare clienti incerti/debitori diversi",
                              "Compensare avansuri facturate",
                              "Compensare TVA din Split TVA"};

// Reads a field by its index as a 64-bit key. SetPartener and SchimbaPartener have a parameter
// with this same name, which hides the helper inside them.
int64_t Cod(TDataSet *d, int f) { return d->Fields(f)->AsLargeInt(); }

TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, const String &Caption = String())
{
    auto *x = new TPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    x->SetCaption(Caption);
    return x;
}
// The text is placed 3 below T, so a label and the edit next to it can be given the same T and
// still line up, as LZileCreanta and ZileCreanta are.
TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W = 110)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, W, 16);
    return l;
}
// Appends a column at the right end, so the order of the calls is the order on screen. An empty
// Titlu leaves the caption the column already has. The cast result is used at once, so g has to
// create its columns as TQlvDBColumn.
TQlvDBColumn *Coloana(TQlvDBGrid *g, const char *Field, const String &Titlu, bool ReadOnly = false)
{
    auto *c = dynamic_cast<TQlvDBColumn *>(g->Columns()->Add());
    c->SetFieldName(Field);
    if (!Titlu.isEmpty())
        c->Title()->SetCaption(Titlu);
    c->SetReadOnly(ReadOnly);
    // Upper case makes the width test independent of how the field name is spelled:
    // "Autonumbering" gets 30, "DenDocLegatura" 180 and the other fields 70.
    const String f = UpperCase(Field);
    c->SetWidth(f == "DENDOCLEGATURA" ? 180 : f == "AUTONUMBERING" ? 30 : 70);
    return c;
}
// Returns the first column bound to Field, ignoring case, or nullptr if the grid has none. Callers
// test the result, so one loop can serve grids with different columns: GridL, for example, has no
// codcentru column and is skipped in LeagaCautari.
TQlvDBColumn *ColoanaDupaCamp(TQlvDBGrid *g, const String &Field)
{
    for (int i = 0; i < g->Columns()->Count(); ++i)
        if (auto *c = dynamic_cast<TQlvDBColumn *>(g->Columns()->Items(i)))
            if (SameText(c->FieldName(), Field))
                return c;
    return nullptr;
}
// The columns of a side's grid; Suma's title button is numbered after the side.
void ColoaneLatura(TQlvDBGrid *g, const String &TitluSuma)
{
    // The read-only flags given here are the starting state. DsDebitRecordChanged sets many of
    // them again for each current line, while Autonumbering and SumaLei are not in its rules and
    // stay read-only.
    Coloana(g, "Autonumbering", "Nr", true);
    Coloana(g, "DenDocLegatura", "Document de legatura", true)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Coloana(g, "SimbolCont", "Cont")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Coloana(g, "Valoare", TitluSuma);
    Coloana(g, "Curs", "Curs");
    Coloana(g, "codcentru", "Centru cost");
    Coloana(g, "CodAnalizaNod", "Nod analiza");
    Coloana(g, "SumaLei", "Valoare", true);
    Coloana(g, "TVALei", "TVA inclus");
    Coloana(g, "Termen", "Termen");
    Coloana(g, "MAJORARI", "%Maj");
    Coloana(g, "FaraReg", "Exclus reg.")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
}
// The item is returned so that the caller can attach its handler in the same statement. The
// caption "-" makes a separator, which gets no handler.
TMenuItem *Meniu(TComponent *o, TPopupMenu *m, const char *Name, const String &Caption)
{
    auto *i = new TMenuItem(o);
    i->SetName(Name);
    i->SetCaption(Caption);
    m->Items()->Add(i);
    return i;
}
void Eroare(const String &Mesaj) { MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0); }
} // namespace

// Builds the controls first, then the sources' handlers, the lookup connections and their
// bindings, and attaches the data sets last. Handlers and columns are therefore in place when the
// tables begin to report records. The bounds given here are provisional for the panels that
// QlvDBEditFormResize lays out.
TFrmCompens::TFrmCompens(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmCompens");
    SetCaption("Compensari");
    SetKeyPreview(true);
    SetBounds(40, 30, 1000, 660);

    PTop = Panou(this, this, "PTop");
    PTop->SetAlign(alTop);
    PTop->SetHeight(124);
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(PTop);
    QlvDBDefNavigatorToolbar1->SetBounds(4, 2, 400, 58);
    QlvDBDefNavigatorToolbar1->SetDataSource(MainSource());
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *s, TQlvDBNavigatorOperation op)
    { NavigatorAfterOperation(s, op); };
    BAnaliza = CardLookupButton(this, PTop, MainSource(), "BAnaliza", "Analiza", "CODANALIZA", nullptr, "", "", 410, 4, 140);
    BAgent = CardLookupButton(this, PTop, MainSource(), "BAgent", "Agent incasator", "AGENT", nullptr, "", "", 556, 4, 140);
    BCentru = CardLookupButton(this, PTop, MainSource(), "BCentru", "Centru de cost", "CODCENTRU", nullptr, "", "", 702, 4, 140);
    BGest = CardLookupButton(this, PTop, MainSource(), "BGest", "Gestiune", "CODGEST", nullptr, "", "", 848, 4, 140);
    BCarnetDoc = CardLookupButton(this, PTop, MainSource(), "BCarnetDoc", "Carnet document", "CarnetDoc", nullptr, "", "", 4, 64, 150);
    RNrDoc = CardEdit(this, PTop, MainSource(), "RNrDoc", "&Numar", "NrDoc", 160, 64, 80, 50);
    RDataDoc = CardEdit(this, PTop, MainSource(), "RDataDoc", "&din data", "DataDoc", 296, 64, 90, 56);
    BTip = new TComboBox(this);
    BTip->SetName("BTip");
    BTip->SetParent(PTop);
    BTip->SetStyle(csDropDownList);
    BTip->SetBounds(450, 64, 300, 22);
    for (const char *c : Captii)
        BTip->Items()->Add(c);
    // Writes just the header field; the resulting field change reaches BaseDSDataChange, and
    // SchimbaTip does the real work there. Without a module, outside editing or while SkipTip is
    // raised, the combo goes back to the row of OldTip and the document is not touched.
    BTip->OnChange = [this](TObject *)
    {
        TDataSet *h = Modul() ? Modul()->CompensTable : nullptr;
        if (SkipTip || !h || !Editare())
        {
            SkipTip = true;
            BTip->SetItemIndex(RandLaTip(OldTip));
            SkipTip = false;
            return;
        }
        // The row number is not the type: picking row 2 stores 4, and picking row 4 stores 2.
        h->Fields(fCOMPENS_TipCompens)->SetAsLargeInt(TipLaRand(BTip->ItemIndex()));
    };
    CreeazaControaleStare(this, PTop, 320, 90, "Proces verbal", 180, PProcesVerbal, POpNeop, BArhiva, LArhiva,
                          BExpert, LExpert, BAsoc);
    BJurnal = CardButton(this, PTop, "BJurnal", "&jurnal", 4, 92, 70);
    BJurnal->OnClick = [this](TObject *s) { BJurnalClick(s); };
    BPrint = CardButton(this, PTop, "BPrint", "&Listare", 78, 92, 70);
    bTaxDecl = CardButton(this, PTop, "bTaxDecl", "Decl. taxe", 152, 92, 80);
    BWiz = CardButton(this, PTop, "BWiz", "Import", 236, 92, 70);
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    bTaxDecl->OnClick = [this](TObject *s) { bTaxDeclClick(s); };
    BWiz->OnClick = [this](TObject *s) { BWizClick(s); };
    // the crash copy and the tools behind the link button
    BMaketa = CardButton(this, PTop, "BMaketa", "...", 290, 92, 26);
    MenuLink = new TPopupMenu(this);
    MenuLink->SetName("MenuLink");
    Meniu(this, MenuLink, "SalvareDate", "Salvare de avarie")->OnClick = [this](TObject *s) { SalvareDateClick(s); };
    Meniu(this, MenuLink, "Restaurare", "Restaurare stare avarie")->OnClick = [this](TObject *s) { RestaurareClick(s); };
    Meniu(this, MenuLink, "SepUnelte", "-");
    Meniu(this, MenuLink, "Constante1", "Constante  QUELVAR")->OnClick = [this](TObject *s) { Constante1Click(s); };
    Meniu(this, MenuLink, "Mesagerie1", "Mesaje instant")->OnClick = [this](TObject *s) { Mesagerie1Click(s); };
    Meniu(this, MenuLink, "ViewTables", "Tabele Quelvar")->OnClick = [this](TObject *s) { ViewTablesClick(s); };
    BMaketa->SetPopupMenu(MenuLink);
    BMaketa->OnClick = [this](TObject *) { MenuLink->Popup(BMaketa->Left(), BMaketa->Top() + BMaketa->Height()); };

    // The four detail sources must exist before the grids, since latura and the dispute grids bind
    // to them while being built. They receive their tables later, in QlvDBEditFormCreate.
    DsDebit = new TQlvDBDataSource(this);
    DsDebit->SetName("DsDebit");
    DsCredit = new TQlvDBDataSource(this);
    DsCredit->SetName("DsCredit");
    DsStingere_Debit = new TQlvDBDataSource(this);
    DsStingere_Debit->SetName("DsStingere_Debit");
    DsStingere_Credit = new TQlvDBDataSource(this);
    DsStingere_Credit->SetName("DsStingere_Credit");

    PAll = Panou(this, this, "PAll");
    PAll->SetAlign(alClient);

    // ---- the two sides ----
    PCompens = Panou(this, PAll, "PCompens");
    PCompens->SetBounds(0, 0, 1000, 540);
    // Builds one complete side and stores its controls in the debit or credit members through the
    // conditional assignments below. It runs once per side. Click handlers that depend on the side
    // are attached afterwards, in the loop that follows both calls.
    auto latura = [this](const char *Nume, const char *Grila, TTipTranzCompens t) -> TQlvDBGrid *
    {
        TPanel *p = Panou(this, PCompens, Nume);
        p->SetBounds(0, t == tcDebit ? 0 : 270, 1000, 240);
        auto *g = new TQlvDBGrid(this);
        g->SetName(Grila);
        g->SetParent(p);
        g->SetBounds(4, 4, 990, 170);
        g->SetDataSource(t == tcDebit ? DsDebit : DsCredit);
        ColoaneLatura(g, t == tcDebit ? "&3 - Suma" : "&4 - Suma");
        const bool d = t == tcDebit;
        (d ? RObsD : RObsC) =
            CardEdit(this, p, MainSource(), d ? "RObsD" : "RObsC", "Obs :", d ? "ObsD" : "ObsC", 4, 180, 300, 40);
        TQlvDBActiveEdit *total = CardEdit(this, p, MainSource(), d ? "RValDebit" : "RValCredit",
                                           d ? "Total debit lei" : "Total credit lei", d ? "ValDebit" : "ValCredit",
                                           350, 180, 110, 100);
        // The total shows the header's ValDebit or ValCredit and cannot be typed over; the two
        // sides are balanced through their lines, as GridDColumns3TitleButtonClick does from the
        // same two fields.
        total->SetReadOnly(true);
        (d ? RValDebit : RValCredit) = total;
        (d ? BTotDebit : BTotCredit) = CardButton(this, p, d ? "BTotDebit" : "BTotCredit",
                                            d ? "Total debit in moneda" : "Total credit in moneda", 566, 180, 150);
        (d ? LTotDebit : LTotCredit) = Eticheta(this, p, d ? "LTotDebit" : "LTotCredit", String(), 720, 180, 90);
        (d ? bAddDebit : bAddCredit) = CardButton(this, p, d ? "bAddDebit" : "bAddCredit", "&+", 814, 180, 30);
        (d ? BDelDebit : bDelCredit) = CardButton(this, p, d ? "BDelDebit" : "bDelCredit", "-", 848, 180, 30);
        (d ? BPartDebit : BPartCredit) = CardLookupButton(this, p, MainSource(), d ? "BPartDebit" : "BPartCredit", d ? "Partener de&bit" : "Partener &credit", d ? "PARTD" : "PARTC", nullptr, "", "",
                                                  4, 208, 360);
        TPopupMenu *m = new TPopupMenu(this);
        m->SetName(d ? "MenuD" : "MenuC");
        // This must remain the menu's first item: the loop further down attaches DoCalculCurs
        // through Items(0) and not by name.
        Meniu(this, m, d ? "Calculcursoptim1" : "Calculcursoptim2", "Calcul curs optim");
        g->SetPopupMenu(m);
        (d ? MenuD : MenuC) = m;
        (d ? PDebit : PCredit) = p;
        return g;
    };
    GridD = latura("PDebit", "GridD", tcDebit);
    PCenter = Panou(this, PCompens, "PCenter");
    PCenter->SetBounds(0, 240, 1000, 30);
    Bpart = CardButton(this, PCenter, "Bpart", "Partener debit = Partener credit", 380, 3, 240);
    Bpart->OnClick = [this](TObject *s) { BpartClick(s); };
    GridC = latura("PCredit", "GridC", tcCredit);
    // The click stores the partner held before the search in OldPart, and the comeback handler
    // compares the new choice with it. Without the click step, SchimbaPartener would compare with,
    // or restore, the partner of an earlier search.
    BPartDebit->OnClick = [this](TObject *s) { BPartDebitClick(s); };
    BPartCredit->OnClick = [this](TObject *s) { BPartCreditClick(s); };
    BPartDebit->OnComeback = [this](TObject *s) { BPartDebitComeback(s); };
    BPartCredit->OnComeback = [this](TObject *s) { BPartDebitComeback(s); };

    // Each handler captures t and g by value, because it runs long after this pass of the loop has
    // ended.
    for (TTipTranzCompens t : {tcDebit, tcCredit})
    {
        const bool d = t == tcDebit;
        TQlvDBGrid *g = d ? GridD : GridC;
        (d ? bAddDebit : bAddCredit)->OnClick = [this, t](TObject *) { DoCompensFaralegatura(t); };
        (d ? BDelDebit : bDelCredit)->OnClick = [this, t](TObject *) { BDelDebitClick(t); };
        // The title button of Valoare puts the difference between the two totals on the current
        // line, while the one of DenDocLegatura reopens the choice of obligations for the side's
        // partner.
        if (TQlvDBColumn *c = ColoanaDupaCamp(g, "Valoare"))
            c->OnTitleButtonClick = [this, t](TObject *) { GridDColumns3TitleButtonClick(t); };
        if (TQlvDBColumn *c = ColoanaDupaCamp(g, "DenDocLegatura"))
            c->OnTitleButtonClick = [this, t](TObject *) { TitluDocLegatura(t); };
        g->OnEditButtonClick = [this, t, g](TObject *)
        {
            if (TField *f = g->SelectedField())
                GridDEditButtonClick(t, f->FieldName());
        };
        (d ? MenuD : MenuC)->Items()->Items(0)->OnClick = [this, t](TObject *) { DoCalculCurs(t); };
        (d ? BTotDebit : BTotCredit)->OnClick = [this, t](TObject *) { BTotDebitClick(t); };
    }

    // ---- disputes, provisions and write-off ----
    PLitigii = Panou(this, PAll, "PLitigii");
    // Covers the same area as PCompens. ShowTipCompens keeps one of the two panels visible,
    // according to the type.
    PLitigii->SetBounds(0, 0, 1000, 540);
    PLitigii->SetVisible(false);
    // Bound to PARTC like BPartCredit, so both buttons show and change the same header field. That
    // is why it uses the credit side's click handler, and why a refused change has to reset both
    // buttons.
    BClient = CardLookupButton(this, PLitigii, MainSource(), "BClient", "Client", "PARTC", nullptr, "", "", 4, 4, 360);
    BClient->OnClick = [this](TObject *s) { BPartCreditClick(s); };
    BClient->OnComeback = [this](TObject *s) { BPartDebitComeback(s); };
    GridL = new TQlvDBGrid(this);
    GridL->SetName("GridL");
    GridL->SetParent(PLitigii);
    GridL->SetBounds(4, 32, 990, 200);
    // GridL shows the same credit rows as GridC, and the two grids below share the debit rows with
    // GridD. Changing the panel changes the view, not the data.
    GridL->SetDataSource(DsCredit);
    Coloana(GridL, "Autonumbering", "Nr", true);
    Coloana(GridL, "DenDocLegatura", "Document de legatura", true);
    Coloana(GridL, "SimbolCont", "Cont", true);
    Coloana(GridL, "Valoare", "Suma", true);
    Coloana(GridL, "Curs", "Curs", true);
    Coloana(GridL, "SumaLei", "Valoare", true);
    Coloana(GridL, "TVALei", "TVA inclus", true);
    Coloana(GridL, "ValProvizion", "Ajustare", true);
    if (TQlvDBColumn *c = ColoanaDupaCamp(GridL, "DenDocLegatura"))
        c->OnTitleButtonClick = [this](TObject *) { TitluDocLegatura(tcCredit); };
    GridL->OnEditButtonClick = [this](TObject *)
    {
        if (TField *f = GridL->SelectedField())
            GridDEditButtonClick(tcCredit, f->FieldName());
    };
    Eticheta(this, PLitigii, "LZileCreanta", "Creante mai vechi de (zile)", 380, 4, 170);
    ZileCreanta = new TEdit(this);
    ZileCreanta->SetName("ZileCreanta");
    ZileCreanta->SetParent(PLitigii);
    ZileCreanta->SetBounds(552, 4, 60, 22);
    ZileCreanta->SetText("270");
    auto *stergeLitigiu = CardButton(this, PLitigii, "bDelLitigiu", "-", 960, 4, 30);
    // Removes the current credit line by the same path as the credit side's "-" button, which also
    // refreshes the adjustment total.
    stergeLitigiu->OnClick = [this](TObject *) { BDelDebitClick(tcCredit); };
    Eticheta(this, PLitigii, "LTotLitigii", "Total", 430, 446, 40);
    CardEdit(this, PLitigii, MainSource(), "RValLitigii", String(), "ValCredit", 470, 446, 110, 0)->SetReadOnly(true);
    Eticheta(this, PLitigii, "LLeiLitigii", "lei", 584, 446, 30);
    Eticheta(this, PLitigii, "LTotProvizion", "Total ajustari:", 710, 446, 100);
    LTotalProvizion = Eticheta(this, PLitigii, "LTotalProvizion", "0.00", 812, 446, 120);
    // Both grids take the same place over the debit rows. GLitigii lets the adjustment be typed
    // and keeps the account read-only; GSoldare has no adjustment column and leaves the account
    // open. ShowTipCompens chooses which one is seen.
    for (const char *n : {"GLitigii", "GSoldare"})
    {
        auto *g = new TQlvDBGrid(this);
        g->SetName(n);
        g->SetParent(PLitigii);
        g->SetBounds(4, 240, 700, 200);
        g->SetDataSource(DsDebit);
        const bool litigii = String(n) == "GLitigii";
        Coloana(g, "Autonumbering", litigii ? "#" : "Nr", true);
        Coloana(g, "DenDocLegatura", "Document", true);
        if (litigii)
        {
            Coloana(g, "SumaLei", "Valoare", true);
            Coloana(g, "SimbolCont", "Cont", true)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
            Coloana(g, "ValProvizion", "Ajustare");
            GLitigii = g;
        }
        else
        {
            Coloana(g, "SumaLei", "Valoare", true);
            Coloana(g, "SimbolCont", "Cont")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
            GSoldare = g;
        }
        g->OnEditButtonClick = [this, g](TObject *)
        {
            if (TField *f = g->SelectedField())
                GLitigiiEditButtonClick(f->FieldName());
        };
    }
    PTVAPRoviz = Panou(this, PLitigii, "PTVAPRoviz");
    PTVAPRoviz->SetBounds(710, 240, 284, 200);
    BProvizCreanta = CardButton(this, PTVAPRoviz, "BProvizCreanta", "Ajustare din total creanta", 6, 6, 200);
    BProvizVenit = CardButton(this, PTVAPRoviz, "BProvizVenit", "Ajustare din creanta -TVA", 6, 34, 200);
    BProvizCreanta->OnClick = [this](TObject *) { BProvizCreantaClick(false); };
    BProvizVenit->OnClick = [this](TObject *) { BProvizCreantaClick(true); };
    Proc100 = new TCheckBox(this);
    Proc100->SetName("Proc100");
    Proc100->SetParent(PTVAPRoviz);
    Proc100->SetCaption(" Fortare ajustare 100%");
    // The check box and the percentage edit share this position. ShowTipCompens shows the check
    // box for types 1 and 4 and the edit for type 3, so they do not overlap on screen.
    Proc100->SetBounds(6, 64, 200, 20);
    Memo100 = new TEdit(this);
    Memo100->SetName("Memo100");
    Memo100->SetParent(PTVAPRoviz);
    Memo100->SetBounds(6, 64, 60, 22);
    Memo100->SetText("100");
    // Setting the key to 0 drops the character, so only what Memo100KeyPress accepts gets into the
    // edit. ZileCreanta is filtered in the same way by its own test.
    Memo100->OnKeyPress = [](TObject *, char16_t &k)
    {
        if (!Memo100KeyPress(k))
            k = 0;
    };
    ZileCreanta->OnKeyPress = [](TObject *, char16_t &k)
    {
        if (!ZileCreantaKeyPress(k))
            k = 0;
    };
    LProc100 = Eticheta(this, PTVAPRoviz, "LProc100", "%", 70, 64, 20);
    MemoProc = new TMemo(this);
    MemoProc->SetName("MemoProc");
    MemoProc->SetParent(PTVAPRoviz);
    MemoProc->SetBounds(6, 92, 270, 100);
    MemoProc->SetReadOnly(true);
    MemoProc->Lines()->Add("-->2003=0%; 2004=20%;  2005 = 25%; 2006 - 2021 = 30%; incepand cu 2022 = 50%");
    Eticheta(this, PLitigii, "LObsLitigii", "Observatii: ", 4, 446, 80);
    CardEdit(this, PLitigii, MainSource(), "RObsLitigii", String(), "ObsD", 88, 446, 300, 0);
    bTaraOrig = CardLookupButton(this, PLitigii, MainSource(), "bTaraOrig", "Tip client incert", "CODTIPPARTINCERT",
                                 nullptr, "", "", 620, 4, 300);

    // the searches the cell and total buttons open
    auto cautare = [this](const char *Nume, TNotifyEvent Inapoi)
    {
        // These lookups stay invisible and serve just for their search: the choice arrives through
        // OnComeback and is passed on from there, not shown on the lookup itself.
        auto *l = new TQlvDBLookup(this);
        l->SetName(Nume);
        l->SetParent(PTop);
        l->SetVisible(false);
        l->OnComeback = std::move(Inapoi);
        return l;
    };
    // One search serves the lines of both sides, so the callback takes the side from
    // LaturaCurenta, which has to match the line the search was opened for. The total searches
    // below need no such field, since there is one for each side.
    BMonedaLinie = cautare("BMonedaLinie", [this](TObject *) { PreiaMoneda(LaturaCurenta, BMonedaLinie->KeyValue()); });
    BContLinie = cautare("BContLinie",
                         [this](TObject *)
                         {
                             // The chosen record is fetched before SIMBOL is read from the
                             // lookup's data set. If that data set is missing or closed, PreiaCont
                             // still gets the key, with an empty symbol.
                             BContLinie->GetKeyValueRecord();
                             TDataSet *v = DCNCont->DataSet();
                             PreiaCont(LaturaCurenta, BContLinie->KeyValue(),
                                       v && v->Active() ? v->FieldByName("SIMBOL")->AsString() : String());
                         });
    // The callback reads BTotMonedaD or BTotMonedaC when it runs, by which time this statement has
    // filled the member. It then puts the currency's symbol on the button and the side's total in
    // that currency on the label beside it.
    for (TTipTranzCompens t : {tcDebit, tcCredit})
        (t == tcDebit ? BTotMonedaD : BTotMonedaC) =
            cautare(t == tcDebit ? "BTotMonedaD" : "BTotMonedaC",
                    [this, t](TObject *)
                    {
                        const int64_t m = (t == tcDebit ? BTotMonedaD : BTotMonedaC)->KeyValue();
                        (t == tcDebit ? BTotDebit : BTotCredit)->SetCaption(GetSimbolMoneda(m));
                        (t == tcDebit ? LTotDebit : LTotCredit)->SetCaption(GetTotalInMoneda(t, m));
                    });
    // One colouring rule serves all five grids; each handler hands over the data set of its own
    // grid. The canvas colours are changed only if GridDDrawACell returns true, so the other cells
    // keep the colours they had.
    for (TQlvDBGrid *g : {GridD, GridC, GridL, GLitigii, GSoldare})
        g->OnDrawACell = [this, g](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        {
            TColor fond = 0, text = 0;
            if (GridDDrawACell(g->DataSource() ? g->DataSource()->DataSet() : nullptr, fond, text))
            {
                c->Brush()->SetColor(fond);
                c->Font()->SetColor(text);
            }
        };
    // The debit and credit sources share their handlers, and DsDebitRecordChanged tells the sides
    // apart by Sender.
    DsDebit->SetOnRecordChanged([this](TObject *s) { DsDebitRecordChanged(s); });
    DsDebit->SetOnDataChange([this](TObject *s, TField *f) { DsDebitDataChange(s, f); });
    DsCredit->SetOnDataChange([this](TObject *s, TField *f) { DsDebitDataChange(s, f); });
    DsStingere_Debit->SetOnDataChange([this](TObject *s, TField *f) { DsStingereDataChange(s, f); });
    DsStingere_Credit->SetOnDataChange([this](TObject *s, TField *f) { DsStingereDataChange(s, f); });
    DsCredit->SetOnRecordChanged([this](TObject *s) { DsDebitRecordChanged(s); });
    MainSource()->SetOnRecordChanged([this](TObject *s) { BaseDSRecordChanged(s); });
    MainSource()->SetOnDataChange([this](TObject *s, TField *f) { BaseDSDataChange(s, f); });
    OnResize = [this](TObject *s) { QlvDBEditFormResize(s); };
    // The connections have to be created before LeagaCautari, which copies their pointers into its
    // table and hands them to the buttons. In the opposite order the buttons would not be bound to
    // these connections.
    CreeazaConexiuni();
    LeagaCautari();
    // Without the data module the window is built but stays without data. QlvDBEditFormCreate
    // reads CompensDB directly, so it must remain inside this test.
    if (CompensDB)
    {
        MainSource()->SetDataSet(CompensDB->CompensTable);
        QlvDBEditFormCreate(this);
    }
}

// The tables belong to CompensDB, so the sources are detached from them and nothing is freed here.
// The detail sources let go before the header.
TFrmCompens::~TFrmCompens()
{
    QlvDBEditFormDestroy();
    // the journal and the sides stop reading this window's sources before they go
    for (TQlvDBDataSource *d : {DsDebit, DsCredit, DsStingere_Debit, DsStingere_Credit})
        d->SetDataSet(nullptr);
    MainSource()->SetDataSet(nullptr);
}

// Creates one connection for each nomenclature. Each TCardLookup is given the module's global
// pointer, the function that makes the module, the connection, the view to search in and the
// window that edits the nomenclature. The members filled here are what LeagaCautari binds to the
// buttons and columns.
void TFrmCompens::CreeazaConexiuni()
{
    // Passed as a function so that the global connection is read when a lookup asks for it, not
    // when the window is built.
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    auto parteneri = [this, principala](const char *Nume, std::unique_ptr<TValidarePartener> &Validare)
    {
        auto *p = new TCardLookup<TDBPart>(
            this, Nume, DBPart, &TDBPart::Make, principala, [](TDBPart *m) { return m->ViewMic; },
            [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
        // The validator needs the partner view, so it is made once that view is connected, and a
        // later connection replaces it. Validare refers to a member of the window, so the
        // reference remains good after this helper returns.
        p->DupaConectare = [&Validare](TDataSet *v) { Validare = std::make_unique<TValidarePartener>(v); };
        return p;
    };
    DCPartD = parteneri("DCPartD", ValidarePartD);
    DCPartC = parteneri("DCPartC", ValidarePartC);
    auto *cont = new TCardLookup<TDBNCont>(
        this, "DCNCont", DBNCont, &TDBNCont::Make, principala, [](TDBNCont *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmNCont(o); });
    cont->DupaConectare = [this](TDataSet *v) { ValidareCont = std::make_unique<TValidareCont>(v); };
    DCNCont = cont;
    // Two separate connections are made over the same currency module. The line currency search
    // and both total searches use DcTotalMoneda.
    for (auto [dc, nume] : {std::pair{&DCMoneda, "DCMoneda"}, std::pair{&DcTotalMoneda, "DcTotalMoneda"}})
        *dc = new TCardLookup<TDBMonede>(
            this, nume, DBMonede, &TDBMonede::Make, principala, [](TDBMonede *m) { return m->ViewMic; },
            [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    DCGest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make, principala, [](TDBGest *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCCentreCost = new TCardLookup<TCentreCostDB>(
        this, "DCCentreCost", CentreCostDB, &TCentreCostDB::Make, principala,
        [](TCentreCostDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    DcAgenti = new TCardLookup<TDBPers>(
        this, "DcAgenti", DBPers, &TDBPers::Make, principala,
        [](TDBPers *m)
        {
            // the personnel lookup offers the collecting agents
            m->Agent = 1;
            return m->ViewMic;
        },
        [](TComponent *o) -> TComponent * { return new TFrmPers(o); });
    DCAnaliza = new TCardLookup<TAnalizaDB>(
        this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, principala, [](TAnalizaDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    DCAnalizaNod = new TCardLookup<TAnalizaDB>(
        this, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make, principala,
        [](TAnalizaDB *m)
        {
            // The full node name is used only if the constants object exists and DenNodCompleta
            // equals 1; in every other case the plain node view is offered.
            return KConst && KConst->GetConstObj("DenNodCompleta", true)->AsInteger() == 1 ? m->ViewAnalizaNodExt
                                                                                             : m->ViewAnalizaNod;
        });
    // the uncertain-client types over the partner module's connection
    DCTIPPARTINCERT = new TCardLookup<TDBTipPartIncert>(
        this, "DCTIPPARTINCERT", DBTipPartIncert, &TDBTipPartIncert::Make,
        [principala] { return DBPart ? DBPart->SQLConnection() : principala(); },
        [](TDBTipPartIncert *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmTipPartIncert(o); });
    // The document books come from the compensation module's own CarnetCompens object, so this is
    // a plain connection that borrows its view. With AutoConnect off, the view is picked up when
    // OnConnect runs.
    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    DCCarnetDoc->AutoConnect = false;
    DCCarnetDoc->OnConnect = [this](TObject *)
    {
        // Gives null if the module or its CarnetCompens object is missing, and the connection is
        // then left without a view.
        TDataSet *v = CompensDB && CompensDB->CarnetCompens ? CompensDB->CarnetCompens->ViewCarnet() : nullptr;
        // The view is shared again only if it differs from the current one, so a repeated connect
        // does not disturb a list already in use.
        if (DCCarnetDoc->DataSet() != v)
            DCCarnetDoc->ShareDataSet(v);
    };
}

// Ties each lookup to its connection, to the key field it stores and to the fields it displays. A
// semicolon separates several display fields, as in "NUME;PRENUME". It needs the connections from
// CreeazaConexiuni and the grids' columns to exist already.
void TFrmCompens::LeagaCautari()
{
    struct Cautare
    {
        TQlvDBLookup *Buton;
        TQlvDBDataConnection *DC;
        const char *Cheie, *Afisare;
    } const cautari[] = {{BPartDebit, DCPartD, "CODPART", "DEN_PART"},   {BPartCredit, DCPartC, "CODPART", "DEN_PART"},
                         {BClient, DCPartC, "CODPART", "DEN_PART"},      {BAnaliza, DCAnaliza, "CODANALIZA", "DEN_ANALIZA"},
                         {BAgent, DcAgenti, "CODPERS", "NUME;PRENUME"},  {BCentru, DCCentreCost, "CODCENTRU", "SIMBOL"},
                         {BGest, DCGest, "CODGEST", "DEN_GEST"},         {BCarnetDoc, DCCarnetDoc, "CODCARNET", "DENUMIRE"},
                         {bTaraOrig, DCTIPPARTINCERT, "CODTIPPARTINCERT", "TIPCLIENT;TIPIMPOZITARE"}};
    for (const Cautare &c : cautari)
    {
        c.Buton->SetLookupSource(c.DC);
        c.Buton->SetLookupField(c.Cheie);
        c.Buton->SetLookupDisplay(c.Afisare);
    }
    // These are the hidden searches. They get no display field, since their result is read with
    // KeyValue in the callbacks.
    for (auto [b, dc, cheie] : {std::tuple{BMonedaLinie, DcTotalMoneda, "CODMONEDA"}, std::tuple{BTotMonedaD, DcTotalMoneda, "CODMONEDA"},
                                std::tuple{BTotMonedaC, DcTotalMoneda, "CODMONEDA"}, std::tuple{BContLinie, DCNCont, "CODCONT"}})
    {
        b->SetLookupSource(dc);
        b->SetLookupField(cheie);
    }
    for (TQlvDBGrid *g : {GridD, GridC, GridL})
        if (TQlvDBColumn *x = ColoanaDupaCamp(g, "codcentru"))
        {
            x->SetQlvButtonStyle(cbsLookupOnly);
            x->SetLookupField("CODCENTRU");
            x->SetLookupDisplay("SIMBOL");
            x->SetLookupSource(DCCentreCost);
        }
}

TCompensDB *TFrmCompens::Modul() const { return CompensDB; }

// The header's NetState decides whether the document is being edited; a detail line that is open
// on its own does not count. Without the module the answer is false, so the handlers that ask here
// simply do nothing.
bool TFrmCompens::Editare() const
{
    if (!CompensDB)
        return false;
    const TQlvDBNetState s = CompensDB->CompensTable->NetState();
    return s == dsNetInsert || s == dsNetEdit;
}

// Returns 0 for a missing module or a closed header, which is also the number of the classic
// compensation. ShowTipCompens therefore falls back to the two-sided panel.
int32_t TFrmCompens::TipCompens() const
{
    TDataSet *h = CompensDB ? CompensDB->CompensTable : nullptr;
    return h && h->Active() ? int32_t(Cod(h, fCOMPENS_TipCompens)) : 0;
}

// Like the accessors below that read CompensDB, it uses the module without testing it, so the
// module must exist before it is called.
TQlvDBDetailTable *TFrmCompens::GetObligCursor(TTipTranzCompens Tip) const
{
    return Tip == tcDebit ? CompensDB->OBLIGPIF_DEBIT : CompensDB->OBLIGPIF_CREDIT;
}
TQlvDBDetailTable *TFrmCompens::GetStingereCursor(TTipTranzCompens Tip) const
{
    return Tip == tcDebit ? CompensDB->Stingere_Debit : CompensDB->Stingere_Credit;
}
TQlvDBDataSource *TFrmCompens::GetObligDataSource(TTipTranzCompens Tip) const
{
    return Tip == tcDebit ? DsDebit : DsCredit;
}
// A result of 0 means that the side has no partner; SetPartener stores that same case as a null
// field.
int64_t TFrmCompens::GetCodPart(TTipTranzCompens Tip) const
{
    return Cod(CompensDB->CompensTable, Tip == tcDebit ? fCOMPENS_PartD : fCOMPENS_PartC);
}
// The amount a side may cover is the total of the opposite side: with ValCredit at 500, the debit
// side gets 500, whatever it already holds. Types 1 to 4 have no such target and get 0.
double TFrmCompens::ValoareDeCompensat(TTipTranzCompens Tip) const
{
    const int32_t k = TipCompens();
    if (k >= 1 && k <= 4)
        return 0;
    return CompensDB->CompensTable->Fields(Tip == tcDebit ? fCOMPENS_ValCredit : fCOMPENS_ValDebit)->AsFloat();
}

// Deletes from the first row until none is left, going back to the top each time because a
// deletion moves the cursor. A closed table is left as it is.
void TFrmCompens::CurataLiniiOblig(TTipTranzCompens Tip)
{
    TQlvDBDetailTable *t = GetObligCursor(Tip);
    while (t->Active() && !t->IsEmpty())
    {
        t->First();
        t->Delete();
    }
}

// A row outside 0 to 6, including the -1 of a combo with no selection, counts as type 0.
int32_t TFrmCompens::TipLaRand(int32_t Rand) { return Rand >= 0 && Rand < 7 ? Ordine[Rand] : 0; }
// The inverse of TipLaRand: type 4 is found at index 2, so row 2 is returned. A type that is not
// in Ordine gives row 0.
int32_t TFrmCompens::RandLaTip(int32_t Tip)
{
    const auto *p = std::find(std::begin(Ordine), std::end(Ordine), Tip);
    return p == std::end(Ordine) ? 0 : int32_t(p - std::begin(Ordine));
}

// Brings the screen in line with the header's type and records that type in OldTip, the value
// SchimbaTip later compares with. It changes no lines, so it can be called on each move to another
// record.
void TFrmCompens::ShowTipCompens()
{
    const int32_t k = TipCompens();
    OldTip = k;
    if (BTip->ItemIndex() != RandLaTip(k))
    {
        // The former value is put back instead of false, so a caller that had raised SkipTip still
        // has it raised afterwards.
        const bool s = SkipTip;
        SkipTip = true;
        BTip->SetItemIndex(RandLaTip(k));
        SkipTip = s;
    }
    // Types 0, 5 and 6 work with the two sides; the others use the dispute panel. Within that
    // panel types 1, 3 and 4 show GLitigii with the adjustment tools, while type 2 shows GSoldare
    // without them.
    const bool laturi = k == 0 || k == 5 || k == 6;
    PCompens->SetVisible(laturi);
    PLitigii->SetVisible(!laturi);
    if (k == 1 || k == 4 || k == 3)
    {
        GLitigii->SetVisible(true);
        GSoldare->SetVisible(false);
        PTVAPRoviz->SetVisible(true);
        Proc100->SetVisible(k != 3);
        MemoProc->SetVisible(k != 3);
        Memo100->SetVisible(k == 3);
        LProc100->SetVisible(k == 3);
    }
    else if (k == 2)
    {
        GLitigii->SetVisible(false);
        GSoldare->SetVisible(true);
        PTVAPRoviz->SetVisible(false);
        Proc100->SetVisible(false);
    }
    // The caption is written in both cases, so the column gets "Valoare" back when the user moves
    // from a type 6 document to another.
    for (TQlvDBGrid *g : {GridD, GridC})
        if (TQlvDBColumn *c = ColoanaDupaCamp(g, "SumaLei"))
            c->Title()->SetCaption(k == 6 ? "TVA split" : "Valoare");
}

// Looks for a settled line on either side and stops at the first one found. Settled means that
// Obligatie_Stinsa returns more than 0 for the line's key. Closed tables are skipped.
bool TFrmCompens::ExistaLiniiStinse()
{
    for (TTipTranzCompens s : {tcDebit, tcCredit})
    {
        TQlvDBDetailTable *t = GetObligCursor(s);
        if (!t->Active())
            continue;
        // a clone keeps the grid where it is
        bool gasit = false;
        // The search moves the table's own cursor. The bookmark and the disabled controls keep
        // that from showing in the grid, and both must be undone before the function returns,
        // which is why the result is tested only after EnableControls.
        TBookmark b = t->GetBookmark();
        t->DisableControls();
        // Next still runs once after a match, so the cursor ends one row past the settled line;
        // returning to the bookmark makes this harmless.
        for (t->First(); !t->Eof() && !gasit; t->Next())
            gasit = Obligatie_Stinsa(Cod(t, fOBLIGPIF_CodObligPIF)) > 0;
        if (t->BookmarkValid(b))
            t->GotoBookmark(b);
        t->FreeBookmark(b);
        t->EnableControls();
        if (gasit)
            return true;
    }
    return false;
}

// Reacts to a new type in the header field. Lines already entered belong to the old type, so they
// are dropped after a confirmation, or the old type is put back if a line is settled or the user
// declines. For a new type above 0, DoLitigii runs on the emptied document.
void TFrmCompens::SchimbaTip()
{
    TDataSet *h = CompensDB->CompensTable;
    const int32_t nou = int32_t(Cod(h, fCOMPENS_TipCompens));
    if (nou == OldTip)
        return;
    // the automatic write-off line goes with its credit lines
    if (OldTip == 2 && GetObligCursor(tcCredit)->IsEmpty())
        CurataLiniiOblig(tcDebit);
    if (!GetObligCursor(tcDebit)->IsEmpty() || !GetObligCursor(tcCredit)->IsEmpty())
    {
        bool refuz = false;
        if (ExistaLiniiStinse())
        {
            Eroare("Exista linii deja stinse pe acest document##Nu poti schimba tipul compensarii");
            refuz = true;
        }
        else
            refuz = MultiLangMsgDlg("Renunti la datele deja introduse?", String(), mtWarning, taCenter,
                                    {mbYes, mbNo}, mbNo, 0) != mrYes;
        // Any answer other than Yes counts as a refusal. The old type is written back with SkipTip
        // raised, so BaseDSDataChange ignores that write, and ShowTipCompens then returns the
        // combo and the panels to the old type.
        if (refuz)
        {
            SkipTip = true;
            h->Fields(fCOMPENS_TipCompens)->SetAsLargeInt(OldTip);
            SkipTip = false;
            ShowTipCompens();
            return;
        }
    }
    // From here on OldTip holds the new type, so all decisions that depend on the old one have to
    // stay above this call.
    ShowTipCompens();
    CurataLiniiOblig(tcCredit);
    CurataLiniiOblig(tcDebit);
    if (nou > 0)
        DoLitigii();
}

// The key 0 is stored as null, so a side without a partner has an empty field and not a reference
// to a partner numbered 0.
void TFrmCompens::SetPartener(TTipTranzCompens Tip, int64_t Cod)
{
    TDataSet *h = CompensDB->CompensTable;
    TField *f = h->Fields(Tip == tcDebit ? fCOMPENS_PartD : fCOMPENS_PartC);
    if (Cod == 0)
        f->Clear();
    else
        f->SetAsLargeInt(Cod);
}

// OldPart is shared by both sides and holds the partner of the last button clicked. It is both the
// value for detecting a change and the one restored after a refusal.
void TFrmCompens::BPartDebitClick(TObject *) { OldPart = GetCodPart(tcDebit); }
void TFrmCompens::BPartCreditClick(TObject *) { OldPart = GetCodPart(tcCredit); }

// Tells whether a settled line prevents a change of partner. It looks only at codes 1301 and 1351,
// the lines DoCompensFaralegatura makes for a partner without a linked document.
// ExistaLiniiStinse, by contrast, tests the lines of every code. The cursor is returned by
// bookmark here too.
bool TFrmCompens::NuPotModificapartenerul(TTipTranzCompens Tip)
{
    TQlvDBDetailTable *t = GetObligCursor(Tip);
    if (!t->Active())
        return false;
    bool stins = false;
    TBookmark b = t->GetBookmark();
    t->DisableControls();
    for (t->First(); !t->Eof() && !stins; t->Next())
    {
        const int64_t s = Cod(t, fOBLIGPIF_Semnificatie);
        stins = (s == 1301 || s == 1351) && Obligatie_Stinsa(Cod(t, fOBLIGPIF_CodObligPIF)) > 0;
    }
    if (t->BookmarkValid(b))
        t->GotoBookmark(b);
    t->FreeBookmark(b);
    t->EnableControls();
    return stins;
}

void TFrmCompens::BPartDebitComeback(TObject *Sender)
{
    // Any sender other than BPartDebit means the credit side, which covers both BPartCredit and
    // BClient.
    const TTipTranzCompens s = Sender == BPartDebit ? tcDebit : tcCredit;
    SchimbaPartener(s, GetCodPart(s));
}

// Applies a partner choice: it refuses if settled lines exist, writes the header field, clears the
// lines of the former partner and then offers the new partner's obligations. It relies on OldPart
// having been set by the click that opened the search.
void TFrmCompens::SchimbaPartener(TTipTranzCompens Tip, int64_t Cod)
{
    if (NuPotModificapartenerul(Tip))
    {
        Eroare("Sunt tranzactii deja stinse. Nu poti modifica partenerul !");
        // On refusal both the button and the header field return to OldPart. For the credit side
        // BClient is reset as well, because it shows the same field.
        TQlvDBLookup *l = Tip == tcDebit ? BPartDebit : BPartCredit;
        l->SetKeyValue(OldPart);
        SetPartener(Tip, OldPart);
        if (Tip == tcCredit)
            BClient->SetKeyValue(OldPart);
        return;
    }
    if (GetCodPart(Tip) != Cod)
        SetPartener(Tip, Cod);
    const int32_t k = TipCompens();
    // Lines are dropped only if the partner really changed. Types 0, 5 and 6 lose the lines of
    // this side alone; the other types lose both sides, credit first. Choosing the same partner
    // again keeps the lines and goes straight to the obligations.
    if (Cod != OldPart)
    {
        if (k == 0 || k == 5 || k == 6)
            CurataLiniiOblig(Tip);
        else
        {
            CurataLiniiOblig(tcCredit);
            CurataLiniiOblig(tcDebit);
        }
    }
    // Clearing the partner stops here, as there is nobody to list obligations for. The second
    // argument is true only for type 6.
    if (Cod != 0)
        AduObligatiiPlataIncasare(Tip, k == 6);
}

// Offers the obligations again without changing the partner or clearing lines. It does nothing
// outside editing or if the side has no partner.
void TFrmCompens::TitluDocLegatura(TTipTranzCompens Tip)
{
    if (Editare() && GetCodPart(Tip) != 0)
        AduObligatiiPlataIncasare(Tip, TipCompens() == 6);
}

// Copies the partner to the side that has none and then opens the obligations of that side. With
// both sides filled, or both empty, nothing happens, so a partner already chosen is not
// overwritten.
void TFrmCompens::BpartClick(TObject *)
{
    if (!Editare())
        return;
    const int64_t d = GetCodPart(tcDebit), c = GetCodPart(tcCredit);
    const int32_t k = TipCompens();
    if (c != 0 && d == 0)
    {
        SetPartener(tcDebit, c);
        if (k == 0 || k == 5)
            CurataLiniiOblig(tcDebit);
        TitluDocLegatura(tcDebit);
    }
    else if (d != 0 && c == 0)
    {
        SetPartener(tcCredit, d);
        if (k == 0)
            CurataLiniiOblig(tcCredit);
        TitluDocLegatura(tcCredit);
    }
}

// Adds a line with no linked document. It writes a General row and the obligation row that points
// to it, both with amount or currency defaults in lei, and lets GridDColumns3TitleButtonClick fill
// in the amount.
void TFrmCompens::DoCompensFaralegatura(TTipTranzCompens Tip)
{
    if (!Editare())
        return;
    const int64_t part = GetCodPart(Tip);
    // The code depends on the side and on the partner: debit gives 1301 with a partner and 1302
    // without, credit gives 1351 and 1352. The other methods recognise lines without a document by
    // these four codes.
    const int32_t semn = (Tip == tcDebit ? 1301 : 1351) + (part == 0 ? 1 : 0);
    TQlvDBDetailTable *g = CompensDB->General;
    g->Append();
    g->Fields(fGENERAL_TipDoc)->SetAsLargeInt(28);
    g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(Cod(CompensDB->CompensTable, fCOMPENS_CodCompens));
    g->Fields(fGENERAL_Moneda)->SetAsLargeInt(0);
    g->Fields(fGENERAL_Curs)->SetAsFloat(1);
    g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(semn);
    // The General row is posted before the obligation row is started, because that row stores its
    // CodGeneral.
    g->Post();
    TQlvDBDetailTable *t = GetObligCursor(Tip);
    t->Append();
    t->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(g->Fields(fGENERAL_CodGeneral)->AsLargeInt());
    t->Fields(fOBLIGPIF_Valoare)->SetAsFloat(0);
    t->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(0);
    t->Fields(fOBLIGPIF_Curs)->SetAsFloat(1);
    t->Fields(fOBLIGPIF_SumaLei)->SetAsFloat(0);
    t->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(semn);
    t->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(part);
    t->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(0);
    if (TipCompens() == 6)
        t->Fields(fOBLIGPIF_Tip)->SetAsString("T");
    t->Fields(fOBLIGPIF_DenDocLegatura)
        ->SetAsString(Format(part ? "Fara doc.legatura / %s" : "Direct pe cont / %s", {GetSimbolMoneda(0)}));
    t->Post();
    // The new line was posted with 0 and is the current one, so the balancing step works on it.
    // With a credit total of 500 and a debit total of 300, a new debit line of types other than 6
    // receives 200.
    GridDColumns3TitleButtonClick(Tip);
}

// Balances the document on the current line of the given side. The difference is the other side's
// total minus this one's, converted by the line's rate: credit 500, debit 300 and rate 5 add 200 /
// 5 = 40 to Valoare. A negative difference lowers the line.
void TFrmCompens::GridDColumns3TitleButtonClick(TTipTranzCompens Tip)
{
    TDataSet *h = CompensDB->CompensTable;
    TQlvDBDetailTable *t = GetObligCursor(Tip);
    // Edits still open on either side are posted before the header totals are read, so the
    // difference is not taken while a line is half entered.
    for (TTipTranzCompens s : {tcDebit, tcCredit})
        if (TQlvDBDetailTable *x = GetObligCursor(s); x->State() == dsEdit || x->State() == dsInsert)
            x->Post();
    // Rounding to 6 decimals removes the tiny remainders of floating-point subtraction; otherwise
    // two equal totals could fail the test for 0 below.
    const double dif = QlvRound(Tip == tcDebit ? h->Fields(fCOMPENS_ValCredit)->AsFloat() - h->Fields(fCOMPENS_ValDebit)->AsFloat()
                                               : h->Fields(fCOMPENS_ValDebit)->AsFloat() - h->Fields(fCOMPENS_ValCredit)->AsFloat(),
                                6);
    if (dif == 0 || !t->Active() || t->IsEmpty())
        return;
    // Only lines without a linked document may absorb the difference. A linked or dispute line,
    // such as 1300 or 1353, keeps its amount and the method ends.
    const int64_t semn = Cod(t, fOBLIGPIF_Semnificatie);
    if (semn != 1301 && semn != 1351 && semn != 1302 && semn != 1352)
        return;
    // A missing rate counts as 1, which prevents a division by zero.
    double curs = t->Fields(fOBLIGPIF_Curs)->AsFloat();
    if (curs == 0)
        curs = 1;
    t->Edit();
    // split VAT is balanced in its own amount; the line's value stays
    if (TipCompens() == 6)
    {
        t->Fields(fOBLIGPIF_DinCareTVA)->SetAsFloat(t->Fields(fOBLIGPIF_DinCareTVA)->AsFloat() + dif / curs);
        t->Fields(fOBLIGPIF_SumaLei)->SetAsFloat(t->Fields(fOBLIGPIF_SumaLei)->AsFloat() + dif / curs);
    }
    else
        t->Fields(fOBLIGPIF_Valoare)->SetAsFloat(t->Fields(fOBLIGPIF_Valoare)->AsFloat() + dif / curs);
    t->Post();
}

// Deletes the current line of a side while the document is being edited. Removing a credit line
// also refreshes the adjustment total.
void TFrmCompens::BDelDebitClick(TTipTranzCompens Tip)
{
    TQlvDBDetailTable *t = GetObligCursor(Tip);
    if (!Editare() || !t->Active())
        return;
    // A pending edit or insert is posted first, so the deletion acts on a stored row. The test for
    // an empty table comes after it, because that post can add the first row.
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    if (t->IsEmpty())
        return;
    t->Delete();
    if (Tip == tcCredit)
        SetValProvizion();
}

void TFrmCompens::QlvDBEditFormCreate(TObject *)
{
    // The mere presence of the file in the program folder turns the setting on; its content is not
    // read here.
    ReglareRestNegativ = FileExists(ProgramFolder() + "CompensRestNegativ.dat");
    BWiz->SetVisible(AccesImportDate);
    DsDebit->SetDataSet(CompensDB->OBLIGPIF_DEBIT);
    DsCredit->SetDataSet(CompensDB->OBLIGPIF_CREDIT);
    DsStingere_Debit->SetDataSet(CompensDB->Stingere_Debit);
    DsStingere_Credit->SetDataSet(CompensDB->Stingere_Credit);
    // The module keeps a single accelerator. The former one is deleted before a new one is tied to
    // this window's toolbar, and the message hook is then replaced so that it comes from the new
    // object.
    delete CompensDB->Accelerator;
    CompensDB->Accelerator = new TAcceleratorObj(this, QlvDBDefNavigatorToolbar1);
    if (Application)
        Application->OnMessage = CompensDB->Accelerator->MessageHook();
    // Starts the window without obligation locks left over from earlier work; the navigator
    // handler releases them again after each operation.
    ReleaseAllObligPIFLock();
}

void TFrmCompens::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow(this);
}

// Runs the steps that need an open header and finished controls: the document's status, lookup
// texts, panels for the type, saved grid layouts and the adjustment total.
void TFrmCompens::QlvDBEditFormShow(TObject *)
{
    TDataSet *h = CompensDB->CompensTable;
    if (CompensDB->DocStatus && h->Active())
        CompensDB->DocStatus->InitControls(this, BArhiva, BExpert, LArhiva, LExpert, nullptr, nullptr, nullptr, POpNeop,
                                           PProcesVerbal, Cod(h, fCOMPENS_Subunitatea),
                                           Cod(h, fCOMPENS_CodCompens), BAsoc);
    // the header's lookups show their texts from the start
    for (TQlvDBLookup *b : {BPartDebit, BPartCredit, BClient, BAnaliza, BAgent, BCentru, BGest, bTaraOrig})
        if (auto *dc = dynamic_cast<TQlvDBDataConnection *>(b->LookupSource()); dc && dc->EnsureConnected())
            b->UpdateText();
    // opened for one document by the treasury link: editing only
    if (CompensDB->FromDocLink)
        QlvDBDefNavigatorToolbar1->SetNavigateOptions(TQlvDBNavigateOptions{noEdit});
    // The panels are chosen before the layouts are loaded and the sizes computed, so the window
    // first appears in the arrangement of its document's type.
    ShowTipCompens();
    // the grids' saved layouts under this window's name
    for (TQlvDBGrid *g : {GridD, GridC, GridL})
        g->InitConfig(Name(), String(), String());
    SetValProvizion();
    // In VCL, giving the focus to a control that cannot take it raises an exception, hence the
    // test.
    if (RDataDoc->CanFocus())
        RDataDoc->SetFocus();
    // Comes after InitConfig, so the columns are stretched to the grid width starting from the
    // saved layout.
    QlvDBEditFormResize(this);
}

// Shares the height between the two sides and the strip between them. With 540 available and a
// strip of 30, each side gets 255 and the credit side starts at 285. With 541 the spare pixel goes
// to the credit side. The lower limits keep the arithmetic sensible in a very small window.
void TFrmCompens::QlvDBEditFormResize(TObject *)
{
    const int w = std::max(PTop->Width(), 200);
    const int h = std::max(PAll->Height(), 120);
    for (TPanel *p : {PLitigii, PCompens})
        p->SetBounds(0, 0, w, h);
    // debit and credit get equal heights around the centre strip
    const int latura = (h - PCenter->Height()) / 2;
    PDebit->SetBounds(0, 0, w, latura);
    PCenter->SetBounds(0, latura, w, PCenter->Height());
    Bpart->SetLeft(std::max(0, (w - Bpart->Width()) / 2));
    PCredit->SetBounds(0, latura + PCenter->Height(), w, h - latura - PCenter->Height());
    for (TPanel *p : {PDebit, PCredit})
    {
        TQlvDBGrid *g = p == PDebit ? GridD : GridC;
        // what lies under the grid moves with its bottom edge
        const int jos = g->Top() + g->Height();
        // The 66 pixels leave 4 above the grid and 62 below it for the two rows of controls. A
        // panel of 255 gives a grid of 189, whose bottom edge is at 193.
        g->SetBounds(4, 4, w - 8, std::max(40, p->Height() - 66));
        // The controls are moved by the change of the grid's bottom edge and not set to fixed
        // places. Going from the initial 174 to 193 moves them by 19, so those at 180 land at 199.
        // Their distance from the grid stays the same through repeated resizing.
        const int mutare = g->Top() + g->Height() - jos;
        for (int i = 0; i < p->ControlCount(); ++i)
            if (TControl *c = p->Controls(i); c != g)
                c->SetTop(c->Top() + mutare);
    }
    for (TQlvDBGrid *g : {GridD, GridC, GridL, GLitigii, GSoldare})
        g->ExpandToGridWidth();
}

void TFrmCompens::BaseDSRecordChanged(TObject *)
{
    if (CompensDB && CompensDB->CarnetCompens)
        CompensDB->CarnetCompens->RecordChange();
    // This also sets OldTip to the type of the record just reached, so the difference between two
    // documents is not mistaken for a change of type.
    ShowTipCompens();
}

// Passes changes of single header fields on to the code that depends on them. The type goes to
// SchimbaTip, the number to the document book and the analysis to EXPERT_CodAnaliza.
void TFrmCompens::BaseDSDataChange(TObject *, TField *Field)
{
    // SkipTip is raised while code puts an old type back, and that write must not start SchimbaTip
    // again. A null Field is not a change of one field, so there is nothing to pass on.
    if (SkipTip || !Field || !CompensDB)
        return;
    TDataSet *h = CompensDB->CompensTable;
    if (Field == h->Fields(fCOMPENS_DataDoc))
    {
        // A TDateTime of 0 is a real day in 1899, so it is stored as null, the form that means no
        // date.
        if (!Field->IsNull() && Field->AsDateTime() == TDateTime(0))
        {
            Field->Clear();
            if (h->State() != dsEdit && h->State() != dsInsert)
                h->Edit();
        }
    }
    else if (Field == h->Fields(fCOMPENS_NrDoc))
    {
        if (CompensDB->CarnetCompens)
            CompensDB->CarnetCompens->TryChangeNrDoc();
    }
    else if (Field == h->Fields(fCOMPENS_TipCompens))
        SchimbaTip();
    else if (Field == h->Fields(fCOMPENS_CodAnaliza))
        EXPERT_CodAnaliza = Field->AsLargeInt();
}

// Runs when a side moves to another line. It keeps the line's SumaLei in OldSumaDebit or
// OldSumaCredit, with 0 for an empty or closed table, and then decides which columns of GridD or
// GridC may be edited for that line.
void TFrmCompens::DsDebitRecordChanged(TObject *Sender)
{
    TDataSet *t = Sender == DsDebit ? CompensDB->OBLIGPIF_DEBIT : CompensDB->OBLIGPIF_CREDIT;
    const double v = t->Active() && !t->IsEmpty() ? t->Fields(fOBLIGPIF_SumaLei)->AsFloat() : 0;
    (Sender == DsDebit ? OldSumaDebit : OldSumaCredit) = v;
    if (!t->Active() || t->IsEmpty())
        return;
    // linked and dispute lines keep what their source gives them
    const bool debit = Sender == DsDebit;
    const int64_t semn = Cod(t, fOBLIGPIF_Semnificatie), legat = debit ? 1300 : 1350, litigiu = debit ? 1303 : 1353;
    // Currency 0 is lei, whose rate is fixed, so Curs is locked. Example: a linked debit line,
    // code 1300 in lei, has document, account, amount and rate locked, and TVALei open. A 1301
    // line in another currency has those four open and TVALei locked.
    const bool lei = Cod(t, fOBLIGPIF_Moneda) == 0, fara = semn == 1301 || semn == 1351;
    const bool faraDoc = fara || semn == 1302 || semn == 1352;
    TQlvDBGrid *g = debit ? GridD : GridC;
    struct Regula
    {
        const char *Camp;
        bool ReadOnly;
    } const reguli[] = {{"DenDocLegatura", semn == legat || semn == litigiu},
                        {"SimbolCont", semn == legat || semn == litigiu},
                        {"Valoare", semn == legat || semn == litigiu},
                        {"Curs", lei || semn == litigiu},
                        {"FaraReg", !fara},
                        {"Termen", !fara},
                        {"MAJORARI", !fara},
                        {"TVALei", !lei || faraDoc || semn == litigiu},
                        {"codcentru", false}};
    // Each rule is applied both ways, locking or unlocking, because the column still carries the
    // state of the line visited before.
    for (const Regula &r : reguli)
        if (TQlvDBColumn *c = ColoanaDupaCamp(g, r.Camp))
            c->SetReadOnly(r.ReadOnly);
}

// Keeps what depends on the current document in step after a toolbar action. Cancel and edit
// refresh the subunit for the book and the server; append, next and previous also refresh the
// status controls and the adjustment total, since another document is now on screen.
void TFrmCompens::NavigatorAfterOperation(TComponent *, TQlvDBNavigatorOperation Op)
{
    TDataSet *h = CompensDB ? CompensDB->CompensTable : nullptr;
    if (h && h->Active() &&
        (Op == nopCancel || Op == nopAppend || Op == nopEdit || Op == nopNext || Op == nopPrev))
    {
        const int64_t subunit = Cod(h, fCOMPENS_Subunitatea);
        if (CompensDB->DocStatus && (Op == nopAppend || Op == nopNext || Op == nopPrev))
            CompensDB->DocStatus->ReflectActualState(subunit, Cod(h, fCOMPENS_CodCompens));
        if (CompensDB->CarnetCompens)
            CompensDB->CarnetCompens->SubunitateDocument = int32_t(subunit);
        SetSubunitDocOnServer(subunit);
        if (Op == nopAppend || Op == nopNext || Op == nopPrev)
            SetValProvizion();
    }
    // what this session held of others' obligations goes after every operation
    ReleaseAllObligPIFLock();
}

// The journal tool lives on the stack of this call, and JurnTool points to it only meanwhile, so
// nothing may keep that pointer after the method returns.
void TFrmCompens::BJurnalClick(TObject *)
{
    TCompensDB *m = Modul();
    TToolsCompens motor(m, nullptr, KConst);
    m->JurnTool = &motor;
    // Clears the pointer on every way out, including an exception. Being declared after motor, it
    // is destroyed first, so JurnTool is already null when the tool itself goes.
    struct Final
    {
        TCompensDB *m;
        ~Final() { m->JurnTool = nullptr; }
    } final{m};
    motor.ShowJurnal(this, false);
}
