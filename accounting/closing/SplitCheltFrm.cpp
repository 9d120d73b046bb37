// The cost-distribution template window: header controls, the lines' grid with its lookups, the undistributed
// percentage kept as lines change, and the line commands.
#include "accounting/closing/SplitCheltFrm.h"

#include "accounting/closing/NSplitCheltDB.h"
#include "accounting/notes/NcCols.h"

#include "assets/ParcAutoDB.h"
#include "crm/NMesajeDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "session/cContCon.h"
#include "tools/SelectArtObj.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Edits the template held by SplitCheltDB: the header controls are bound to SCTable and the grid
// to SC1. The module must exist before the window is built, because the constructor connects the
// data sources. Percentage changes pass through DSSC1DataChange, which adjusts the undistributed
// rest by the difference instead of summing the lines. Choices from the line lookups all end in
// OnChooseLinie, which changes the current line or, while bAddClick is running, appends a line for
// each choice. Commands that work on the whole grid post the pending line first.
constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;

// Null when the module does not exist, so callers test the result before use. The same holds for
// Linii.
TDataSet *Antet() { return SplitCheltDB ? SplitCheltDB->SCTable : nullptr; }
TDataSet *Linii() { return SplitCheltDB ? SplitCheltDB->SC1 : nullptr; }

constexpr auto *Posteaza = &NcPosteaza;

bool InEditare(TDataSet *t) { return t && (t->State() == dsEdit || t->State() == dsInsert); }

// A name that is not recognised falls through to the analysis node, so callers must pass one of
// the four lookup keys.
int ColoanaCamp(const String &Camp)
{
    const String c = UpperCase(Camp);
    if (c == "CODGEST")
        return fSC1_CodGest;
    if (c == "CODCENTRU")
        return fSC1_CodCentru;
    if (c == "CODAUTO")
        return fSC1_CodAuto;
    return fSC1_CodAnalizaNod;
}
} // namespace

// The lookups are created first because the header button and the grid columns take pointers to
// them. The data sets are connected last, when the controls and columns are in place.
TFrmSplitChelt::TFrmSplitChelt(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmSplitChelt");
    CreateTitleBar();
    SetCaption("Sabloane distribuire cheltuieli pe centre de cost");
    SetClientSize(820, 520);
    // A function and not a stored pointer, so the main connection is read at the moment a lookup
    // calls it.
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    // Ties a view's choice to a method of this window. The lookups keep the lambdas that use it
    // after the constructor has ended, so they capture it by value.
    auto alegere = [this](TQlvDBDataViewInfo *v, void (TFrmSplitChelt::*h)(QChar &, TDataSet *, bool &))
    {
        v->OnChoose = [this, h](QChar &k, TDataSet *d, bool &c) { (this->*h)(k, d, c); };
        return v;
    };
    DCGest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make, principala,
        [alegere](TDBGest *m) { return alegere(m->ViewMicAllGest, &TFrmSplitChelt::OnChooseGest); },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCAnalizaNod = new TCardLookup<TAnalizaDB>(
        this, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make, principala,
        [alegere](TAnalizaDB *m) { return alegere(m->ViewAnalizaNod, &TFrmSplitChelt::OnChooseNod); });
    DCCentreCost = new TCardLookup<TCentreCostDB>(
        this, "DCCentreCost", CentreCostDB, &TCentreCostDB::Make, principala,
        [alegere](TCentreCostDB *m) { return alegere(m->ViewMic, &TFrmSplitChelt::OnChooseCC); },
        [](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    // Stand-in: TParcAutoFrm (vehicle card): the vehicles are chosen, their card does not open
    DCParcAuto = new TCardLookup<TParcAutoDB>(
        this, "DCParcAuto", ParcAutoDB, &TParcAutoDB::Make, principala,
        [alegere](TParcAutoDB *m) { return alegere(m->ViewMic, &TFrmSplitChelt::OnChooseAuto); });
    // No choice handler is set here: this lookup serves the header field CODANALIZA through
    // BAnaliza, not a line of the grid.
    DCAnaliza = new TCardLookup<TAnalizaDB>(
        this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, principala, [](TAnalizaDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });

    auto *sus = CardPanel(this, this, "PHeader", 0, 0, 820, 110);
    sus->SetAlign(alTop);
    RObs = CardEdit(this, sus, MainSource(), "RObs", "Descriere", "Obs", 8, 6, 380, 90);
    auto *lArt = new TLabel(this);
    lArt->SetName("LArt");
    lArt->SetParent(sus);
    lArt->SetCaption("Sablon pentru articolul");
    lArt->SetBounds(8, 36, 140, 16);
    BArt = CardButton(this, sus, "BArt", String(), 150, 32, 290);
    BArt->OnClick = [this](TObject *) { BArtClick(); };
    BAnaliza = CardLookupButton(this, sus, MainSource(), "BAnaliza", "Analiza", "CODANALIZA", DCAnaliza, "CODANALIZA",
                                "DEN_ANALIZA", 450, 32, 200);
    chkActiva = CardCheck(this, sus, MainSource(), "chkActiva", "Activ", "Activ", 660, 6, 80);
    auto *lProc = new TLabel(this);
    lProc->SetName("LProcent");
    lProc->SetParent(sus);
    lProc->SetCaption("Procent aplicat la ");
    lProc->SetBounds(8, 70, 110, 16);
    QlvDBActiveRadioGroup1 = new TQlvDBActiveRadioGroup(this);
    QlvDBActiveRadioGroup1->SetName("QlvDBActiveRadioGroup1");
    QlvDBActiveRadioGroup1->SetParent(sus);
    QlvDBActiveRadioGroup1->SetBounds(120, 60, 220, 40);
    QlvDBActiveRadioGroup1->Items()->Add("cantitate");
    QlvDBActiveRadioGroup1->Items()->Add("pret");
    // Values pair with Items by position, so "cantitate" stores 0 and "pret" stores 1 in faza. A
    // new kind-0 template starts with 0, that is, with quantity.
    QlvDBActiveRadioGroup1->Values()->Add("0");
    QlvDBActiveRadioGroup1->Values()->Add("1");
    QlvDBActiveRadioGroup1->SetDataSource(MainSource());
    QlvDBActiveRadioGroup1->SetDataField("faza");
    pTotal = CardPanel(this, sus, "pTotal", 450, 66, 300, 30);
    pTotal->SetCaption("% nedistribuit=");
    LblTotal = new TLabel(this);
    LblTotal->SetName("LblTotal");
    LblTotal->SetParent(pTotal);
    LblTotal->SetBounds(110, 6, 150, 16);

    auto *jos = CardPanel(this, this, "PButoane", 0, 460, 820, 60);
    jos->SetAlign(alBottom);
    bAdd = CardButton(this, jos, "bAdd", "+", 8, 8, 40, 40);
    bAdd->OnClick = [this](TObject *) { bAddClick(); };
    BDelArt = CardButton(this, jos, "BDelArt", "-", 52, 8, 40, 40);
    BDelArt->OnClick = [this](TObject *) { BDelArtClick(); };
    BQuelvar = CardButton(this, jos, "BQuelvar", "Quelv&ar", 100, 8, 80, 40);
    PopupLink = new TPopupMenu(this);
    PopupLink->SetName("PopupLink");
    auto articol = [this](const char *Caption, std::function<void()> Actiune)
    {
        auto *m = new TMenuItem(this);
        m->SetCaption(Caption);
        m->OnClick = [Actiune](TObject *) { Actiune(); };
        PopupLink->Items()->Add(m);
    };
    articol("Salvare SABLON",
            [this]
            {
                if (SplitCheltDB)
                    SalvareSABLONNou(SplitCheltDB, UpperCase("SCTable;M0;") + "\r\n" + UpperCase("SC1;U0;M1;"),
                                     BQuelvar);
            });
    articol("Import din SABLON",
            [this]
            {
                if (SplitCheltDB)
                    ImportdinSABLON(SplitCheltDB->SCTable, SplitCheltDB, BQuelvar);
            });
    articol("Mesaje instant", [] { MessageFrm.MesajModal(String()); });
    articol("Mesaje off line", [] { AddMesajOracle(Qlv32_AuxSQLConnection, false, String(), String()); });
    articol("Tabele Quelvar",
            [this]
            {
                // Freed as soon as the modal window closes, although this form is also its owner
                // and would otherwise keep it until its own end.
                std::unique_ptr<TFormViewTables> f(new TFormViewTables(this));
                f->InitTables(SplitCheltDB);
                f->ShowModal();
            });
    BQuelvar->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopupLink); };
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(jos);
    QlvDBDefNavigatorToolbar1->SetBounds(460, 2, 350, 56);
    QlvDBDefNavigatorToolbar1->SetNavigateOptions({noEdit, noNavigate, noInsert});
    QlvDBDefNavigatorToolbar1->SetDataSource(MainSource());
    // The article caption and the undistributed rest are not bound to fields, so they are
    // refreshed by hand after each navigator operation.
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation) { RefreshTexte(); };

    DSSC1 = new TDataSource(this);
    DSSC1->SetName("DSSC1");
    DSSC1->OnDataChange = [this](TObject *, TField *f) { DSSC1DataChange(f); };
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(DSSC1);
    struct Col
    {
        const char *Camp, *Titlu;
        bool ReadOnly;
    };
    // The order is fixed by the code below, which addresses columns by position: 1 to 3 and 7 get
    // lookups, 4 and 5 get title buttons. A column inserted in the middle would shift them all.
    for (const Col &c : {Col{"AutoNumbering", "NrCrt", true}, Col{"CodGest", "Gestiune", false},
                         Col{"CodAnalizaNod", "Nod analiza", false}, Col{"CodCentru", "Centru cost", false},
                         Col{"Procent", "Procent", false}, Col{"Puncte", "Puncte", false},
                         Col{"Selectie", "Selectie", true}, Col{"CodAuto", "AUTO", false},
                         Col{"Obs", "Alte observatii", false}})
    {
        TColumn *x = Grid->Columns()->Add();
        x->SetFieldName(c.Camp);
        x->Title()->SetCaption(c.Titlu);
        x->SetReadOnly(c.ReadOnly);
        x->SetWidth(80);
    }
    struct Cautare
    {
        int Index;
        TQlvDBDataConnection *DC;
        const char *Cheie, *Afisare;
    } const cautari[] = {{1, DCGest, "CODGEST", "DEN_GEST"},
                         {2, DCAnalizaNod, "CODANALIZANOD", "DENUMIRE"},
                         {3, DCCentreCost, "CODCENTRU", "SIMBOL"},
                         {7, DCParcAuto, "CODNPARCAUT", "NRINREG"}};
    // Each entry ties a column position to the lookup's key and to the text shown for it: column 3
    // finds CODCENTRU and displays SIMBOL. Columns that are not TQlvDBColumn are left without a
    // lookup.
    for (const Cautare &c : cautari)
        if (auto *x = dynamic_cast<TQlvDBColumn *>(Grid->Columns()->Items(c.Index)))
        {
            x->SetQlvButtonStyle(cbsLookupOnly);
            x->SetLookupField(c.Cheie);
            x->SetLookupDisplay(c.Afisare);
            x->SetLookupSource(c.DC);
        }
    // The title buttons work on all lines at once: the percentage title shares 100 equally, the
    // points title shares it by points.
    if (auto *x = dynamic_cast<TQlvDBColumn *>(Grid->Columns()->Items(4)))
        x->OnTitleButtonClick = [this](TObject *) { EgalizeazaProcente(); };
    if (auto *x = dynamic_cast<TQlvDBColumn *>(Grid->Columns()->Items(5)))
        x->OnTitleButtonClick = [this](TObject *) { ProcenteDinPuncte(); };

    SelArt = std::make_unique<TSelectArtObj>(tavJoined);
    if (SplitCheltDB)
    {
        // The window takes over the module's kind, and DoShow passes it to the grid's InitConfig
        // along with the form name.
        SetTag(SplitCheltDB->Tag());
        DSSC1->SetDataSet(SplitCheltDB->SC1);
        MainSource()->SetDataSet(SplitCheltDB->SCTable);
    }
    // the node lookup lists the nodes of the template's project
    MainSource()->OnDataChange = [](TObject *, TField *f)
    {
        // Clearing the project gives 0, so the node lookup does not go on with the project chosen
        // before.
        if (f && UpperCase(f->FieldName()) == "CODANALIZA")
            EXPERT_CodAnaliza = f->IsNull() ? 0 : f->AsLargeInt();
    };
    // Closes what InitConfig started in DoShow.
    OnClose = [this](TObject *, TCloseAction &) { Grid->StopConfig(); };
}

TFrmSplitChelt::~TFrmSplitChelt()
{
    // SC1 belongs to the module and outlives this window. Detaching it first keeps its changes
    // from reaching a window that is being destroyed.
    DSSC1->SetDataSet(nullptr);
}

void TFrmSplitChelt::DoShow()
{
    TQlvDBEditForm::DoShow();
    Grid->InitConfig(Name(), IntToStr(int64_t(Tag())), "?");
    RefreshTexte();
}

// The article name exists as a field only while the table is open, so Active is tested first.
// FindField gives null for a missing field, where FieldByName would raise, and the button is then
// left blank.
void TFrmSplitChelt::RefreshTexte()
{
    TDataSet *a = Antet();
    BArt->SetCaption(a && a->Active() && a->FindField("DEN_OBIECT") ? a->FieldByName("DEN_OBIECT")->AsString()
                                                                      : String());
    BArt->Invalidate();
    LblTotal->SetCaption(SplitCheltDB ? FormatFloat("#,##0.#####", SplitCheltDB->RestProcent) : String());
}

// Keeps RestProcent in step with the grid. An event without a field marks a move to another line
// and only records the starting percentage; an event for Procent applies the difference.
void TFrmSplitChelt::DSSC1DataChange(TField *Field)
{
    if (!SplitCheltDB || FInSchimbare)
        return;
    TDataSet *l = Linii();
    // A line being inserted is read even if the table counts as empty. With no line at all the
    // starting percentage is 0.
    if (!Field)
    {
        // another line: its percentage is the one a change starts from
        SplitCheltDB->OldProcent =
            l && l->Active() && (l->State() == dsInsert || !l->IsEmpty()) ? F(l, fSC1_Procent) : 0;
        return;
    }
    if (Field->Index() != fSC1_Procent)
        return;
    const double nou = Field->IsNull() ? 0 : Field->AsFloat();
    // With a rest of 10, changing a line from 30 to 25 gives 10 + 30 - 25 = 15. OldProcent must
    // then become 25, or the next change of the same line would count the 30 again.
    SplitCheltDB->RestProcent = SplitCheltDB->RestProcent + SplitCheltDB->OldProcent - nou;
    SplitCheltDB->OldProcent = nou;
    RefreshTexte();
}

void TFrmSplitChelt::BArtClick()
{
    TQlvDBTable *a = SplitCheltDB ? SplitCheltDB->SCTable : nullptr;
    // Unless the template is being edited or inserted, the click only shows a timed notice at the
    // button and no article selection opens.
    if (!a || (a->NetState() != dsNetEdit && a->NetState() != dsNetInsert))
    {
        const TPoint o = BArt->ClientToScreen(TPoint(0, 0));
        ShowTimeMessage(1, QlvDBDefNavigatorToolbar1->BtnEdit(), o.X, o.Y, 140, 70, faceStopMark);
        return;
    }
    SelArt->FCurrentObj = I(a, fSC_CodObiect);
    // Without KConst the setting counts as off.
    const bool clase = KConst && KConst->GetConstObj("ArtPeClase", true)->AsBoolean();
    SelArt->Execute(QChar(13), BArt, clase, false, [this](TDataSet *d) { OnSelectObj(d); });
}

void TFrmSplitChelt::OnSelectObj(TDataSet *DataSet)
{
    TDataSet *a = Antet();
    if (!a || !DataSet)
        return;
    if (!InEditare(a))
        a->Edit();
    // Name and code are written together. RefreshTexte shows the name while the save check tests
    // the code, so changing one alone would show an article other than the one stored.
    a->FieldByName("DEN_OBIECT")->SetValue(DataSet->FieldByName("DenObiect")->AsVariant());
    a->FieldByName("CODOBIECT")->SetValue(DataSet->FieldByName("CodObiect")->AsVariant());
    RefreshTexte();
}

void TFrmSplitChelt::bAddClick()
{
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    // The line in work is settled first, so that the append or the search starts from a posted
    // table.
    Posteaza(l);
    // The destructor clears the flag on every way out, early returns and exceptions included. The
    // flag therefore holds only for choices made before ShowSearch returns; later ones in the grid
    // change the current line again.
    struct Multipla
    {
        bool &f;
        explicit Multipla(bool &F) : f(F) { f = true; }
        ~Multipla() { f = false; }
    } m(AdaugareMultipla);
    const String camp = Grid->SelectedField() ? UpperCase(Grid->SelectedField()->FieldName()) : String();
    TQlvDBDataConnection *dc = camp == "CODANALIZANOD" ? DCAnalizaNod
                               : camp == "CODGEST"     ? DCGest
                               : camp == "CODCENTRU"   ? DCCentreCost
                               : camp == "CODAUTO"     ? DCParcAuto
                                                       : nullptr;
    // The selected grid column decides which search opens. On a column without one, such as
    // Procent, a plain new line is appended.
    if (!dc)
    {
        l->Append();
        return;
    }
    if (!dc->EnsureConnected())
        return;
    TQlvDBDataViewProps *p = GetDataViewProps(dc->DataSet());
    if (!p)
        return;
    QChar key(13);
    // An empty grid has no line to read a code from, so 0 is passed.
    const int64_t cod = l->IsEmpty() ? 0 : I(l, ColoanaCamp(camp));
    p->ShowSearch(key, bAdd, 0, cod, 0);
}

// Common end of the four line lookups: it prepares a line, tests the codes it would have, and only
// then writes the chosen code.
void TFrmSplitChelt::OnChooseLinie(const String &Camp, TDataSet *DataSet, bool &CanChoose)
{
    TDataSet *l = Linii();
    // The choice counts as refused until the last line, so each early return leaves it rejected.
    CanChoose = false;
    if (!l || !l->Active() || !DataSet || !SplitCheltDB)
        return;
    if (AdaugareMultipla)
    {
        // The appended line brings the last line's warehouse, centre and vehicle from
        // SC1AfterInsert, and the chosen code replaces one of its codes. Several centres for one
        // warehouse thus need only one choice each.
        Posteaza(l);
        l->Append();
    }
    else if (!InEditare(l))
        l->Edit();
    const int col = ColoanaCamp(Camp);
    const int64_t ales = DataSet->FieldByName(Camp)->AsLargeInt();
    // The codes are tested as they would be after the choice, in the order ValidareUnicGC expects.
    // On a line with warehouse 3 and centre 0, choosing centre 15 tests 3 and 15 while the field
    // still holds 0.
    int64_t v[] = {I(l, fSC1_CodGest), I(l, fSC1_CodCentru), I(l, fSC1_CodAnalizaNod), I(l, fSC1_CodAuto)};
    v[col == fSC1_CodGest ? 0 : col == fSC1_CodCentru ? 1 : col == fSC1_CodAnalizaNod ? 2 : 3] = ales;
    if (!SplitCheltDB->ValidareUnicGC(I(l, fSC1_CodSplitChelt1), v[0], 0, v[1], v[2], v[3], -1))
    {
        // Drops the line just appended or, on an existing line, its unposted changes. CanChoose is
        // still false here.
        l->Cancel();
        return;
    }
    l->Fields(col)->SetAsLargeInt(ales);
    // Posted at once, so the next choice in the same search appends its own line.
    if (AdaugareMultipla)
        Posteaza(l);
    // inside bAdd the search stays open for further choices
    CanChoose = !AdaugareMultipla;
}

// The four handlers differ only in the key name, which names the field read from the chosen row
// and, through ColoanaCamp, the column written.
void TFrmSplitChelt::OnChooseGest(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    OnChooseLinie("CODGEST", DataSet, CanChoose);
}

void TFrmSplitChelt::OnChooseCC(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    OnChooseLinie("CODCENTRU", DataSet, CanChoose);
}

void TFrmSplitChelt::OnChooseAuto(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    OnChooseLinie("CODAUTO", DataSet, CanChoose);
}

void TFrmSplitChelt::OnChooseNod(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    OnChooseLinie("CODANALIZANOD", DataSet, CanChoose);
}

void TFrmSplitChelt::BDelArtClick()
{
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    Posteaza(l);
    if (l->IsEmpty())
        return;
    // its percentage goes back to the undistributed rest first
    l->Edit();
    // Writing 0 goes through DSSC1DataChange: with a rest of 10, a line of 25 gives 10 + 25 - 0 =
    // 35. Deleting the line directly would bring no change of the Procent field, and the rest
    // would stay at 10.
    l->Fields(fSC1_Procent)->SetAsFloat(0);
    l->Post();
    l->Delete();
}

// Gives each line the same share and lets the first one absorb the rounding, so the sum stays 100
// as a kind-0 save demands. Three lines get 33.3333 each, then the first becomes 100 - 66.6666 =
// 33.3334.
void TFrmSplitChelt::EgalizeazaProcente()
{
    TDataSet *l = Linii();
    if (!l || !l->Active() ||
        MultiLangMsgDlg("Egalizez procentele?", String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
        return;
    Posteaza(l);
    const int n = l->RecordCount();
    // With no lines the division below would be by zero.
    if (n == 0)
        return;
    const double p = QlvRound(100.0 / n, 4);
    for (l->Last(); !l->Bof(); l->Prior())
    {
        l->Edit();
        l->Fields(fSC1_Procent)->SetAsFloat(p);
        l->Post();
        // RecNo counts from 1, so the walk ends once the first line has been written.
        if (l->RecNo() <= 1)
            break;
    }
    l->First();
    // The first line already got the common share in the loop and is now corrected. The rest on
    // screen follows, since this write also passes through DSSC1DataChange.
    l->Edit();
    l->Fields(fSC1_Procent)->SetAsFloat(QlvRound(100 - p * (n - 1), 4));
    l->Post();
}

// Shares 100 in proportion to the points: 1, 1 and 2 points give 25, 25 and 50. The total needs a
// full pass of its own before the first share can be computed.
void TFrmSplitChelt::ProcenteDinPuncte()
{
    TDataSet *l = Linii();
    if (!l || !l->Active() ||
        MultiLangMsgDlg("Calculez procentele pe baza punctelor?", String(), mtConfirmation, taCenter, {mbYes, mbNo},
                        mbNo, 0) != qmrYes)
        return;
    Posteaza(l);
    double total = 0;
    for (l->First(); !l->Eof(); l->Next())
        total += F(l, fSC1_Puncte);
    // With no points there is nothing to share by and the division would be by zero, so the lines
    // keep their percentages.
    if (total == 0)
        return;
    for (l->Last(); !l->Bof(); l->Prior())
    {
        l->Edit();
        l->Fields(fSC1_Procent)->SetAsFloat(QlvRound(F(l, fSC1_Puncte) * 100 / total, 4));
        l->Post();
        if (l->RecNo() <= 1)
            break;
    }
}

// The class is registered by name in any case, but ViewMic gets this window as its editor only if
// SplitCheltDB already exists at the time of the call.
void InregistreazaFrmSplitChelt()
{
    RegisterEditFormClass("TFrmSplitChelt", [](TComponent *o) -> TComponent * { return new TFrmSplitChelt(o); });
    if (SplitCheltDB)
        SplitCheltDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmSplitChelt(o); });
}
