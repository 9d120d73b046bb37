// The article card's commands over the objects of the article: memorising one object's characteristics and
// importing them into another, storage modes, optional items copied to every object, quick toggles in the
// objects overview, one per-subunit defaults row for every subunit, the compensation categories of a medicine
// and the export of objects to the logistics operator.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CLivrare.h"
#include "nomenclatures/COptionale.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/LocatiiFrm.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/UMFrm.h"
#include "tools/SelectLimbaUMSec.h"

#include "integrations/KLG.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <set>

namespace
{
// Pairs a MemoList line with the number stored beside it. Numbers from 100 up mean a related
// table, while smaller ones are field indexes of the object, so both kinds share one list. This
// holds as long as the object has no more than 100 fields.
struct TTabelaLegata
{
    const char *Text;
    // Has to match a case in TabelaLegata: a number without one gives no table, and the import
    // then skips the line.
    int Numar;
};
// the related tables an import can copy
const TTabelaLegata TabeleLegate[] = {{"CATEGPRET=     [Lista]", 100},     {"CATEGDISCOUNT= [Lista]", 200},
                                      {"INFOPARTENER=  [Lista]", 300},     {"MODLIVRARE=    [Lista]", 400},
                                      {"ARTECHIVALENTE=[Lista]", 500},     {"NARTOBJCOLET=[Lista]", 600},
                                      {"NARTOPT=[Lista]", 700}};
// The order is shared with CompensBtns: entry i is the caption of button i and also the text
// written to the record when that button is down, so reordering one side alone mixes up the
// categories.
const char *const Compensari[] = {"A", "B", "C1", "C2", "C3"};

// False for a null or closed dataset as well, so the state is read only on an open one.
bool Editare(TDataSet *d) { return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert); }
// Does nothing unless a row is being edited or inserted, which lets callers use it before moving
// the cursor or counting rows without checking the state first.
void Posteaza(TDataSet *d)
{
    if (Editare(d))
        d->Post();
}
// Leaves a row that is already in edit or insert as it is, so repeated calls keep the pending
// changes. Unlike Posteaza it needs a non-null dataset, because anything not in edit goes straight
// to Edit().
void Editeaza(TDataSet *d)
{
    if (!Editare(d))
        d->Edit();
}

// Goes by the net state of the article table and not by its dataset state. Browsing, or having no
// data module, gives false.
bool ArticolInLucru()
{
    if (!ArticoleDB)
        return false;
    const TQlvDBNetState s = ArticoleDB->NArtTable->NetState();
    return s == dsNetInsert || s == dsNetEdit;
}

// Columns of an object that an import never touches (its identity and its name).
bool ColoanaIdentitate(const String &Nume)
{
    const String n = Nume.toUpper();
    return n == "CODOBIECT" || n == "CODARTICOL" || n == "DENUMIRE" || n == "DENOBIECT" || n == "AREATRIBUTE";
}

TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W)
{
    return CardButton(o, p, Name, Caption, L, T, W);
}

// Turns a number from TabeleLegate into the live dataset, null for an unknown one. ArticoleDB is
// not tested here, so the caller has to do it first.
TDataSet *TabelaLegata(int Numar)
{
    TArticoleDB *a = ArticoleDB;
    switch (Numar)
    {
    case 100: return a->PRETM;
    case 200: return a->CriteriiDisc;
    case 300: return a->NARTCLI;
    case 400: return a->NArtAmb;
    case 500: return a->NECHIV;
    case 600: return a->NartObjColet;
    case 700: return a->NArtOpt;
    default: return nullptr;
    }
}
} // namespace

// Creates the controls first and binds them to data last, so that without ArticoleDB the card
// still has its controls and only the final bindings are left out. The panels, gCaract1 and the
// DS... sources not created here must exist before the call. Lambdas capture this and read
// ArticoleDB or the source's dataset when they run, not when they are installed.
void TFrmArticol::CreeazaObiecte()
{
    InclusivNartAmb = Constanta("InclusivNartAmb") == 1;
    InclusivCodAlt = Constanta("InclusivCodAlt") == 1;
    ScanUdiDiPi = Constanta("ScanUdiDiPi") == 1;

    // ---- page 2: memo and import, storage modes, packaging ----
    LSursa = new TLabel(this);
    LSursa->SetName("LSursa");
    LSursa->SetParent(pAlteCaract);
    LSursa->SetCaption("Sursa:");
    LSursa->SetBounds(4, 360, 216, 16);
    MemoList = new TListBox(this);
    MemoList->SetName("MemoList");
    MemoList->SetParent(pAlteCaract);
    MemoList->SetMultiSelect(true);
    MemoList->SetBounds(4, 378, 216, 150);
    BMemo = Buton(this, pAlteCaract, "BMemo", "Memo", 4, 532, 70);
    BMemo->SetHint("Memoreaza#caracteristicile obiectului#curent");
    BMemo->OnClick = [this](TObject *) { BMemoClick(); };
    QlvDBButton4 = Buton(this, pAlteCaract, "QlvDBButton4", "Import", 78, 532, 70);
    QlvDBButton4->SetHint("Importa#caracteristicile#memorate");
    QlvDBButton4->OnClick = [this](TObject *) { QlvDBButton4Click(); };
    BLivr = Buton(this, PDiverse, "BLivr", "Mod#depozitare", 534, 44, 96);
    BLivr->OnClick = [this](TObject *) { BLivrClick(); };
    BAmb = Buton(this, PDiverse, "BAmb", "Ambalaje", 534, 70, 96);
    BAmb->OnClick = [this](TObject *) { BAmbClick(); };
    BStocSubunit = Buton(this, PDiverse, "BStocSubunit", "Setare stocuri pe subunitati", 330, 8, 200);
    BStocSubunit->OnClick = [this](TObject *) { BStocSubunitClick(); };

    // ---- page 5: packaging prices ----
    auto *pamb = CardPanel(this, PPreturi, "PPretMAmb", 0, 336, 640, 24);
    pamb->SetCaption("Preturi pentru UM depozitare");
    bAddArtAmb = Buton(this, pamb, "bAddArt", "+", 4, 0, 28);
    bAddArtAmb->OnClick = [this](TObject *) { bAddArtAmbClick(); };
    BDelArtAmb = Buton(this, pamb, "BDelArt", "-", 36, 0, 28);
    BDelArtAmb->OnClick = [this](TObject *) { BDelArtAmbClick(); };
    // the source is bound already: the grid takes only its own columns while it is unbound
    TDataSet *preturiAmb = DSPretMAmb->DataSet();
    DSPretMAmb->SetDataSet(nullptr);
    GPretMAmb = CardGrid(this, PPreturi, DSPretMAmb, "GPretMAmb",
                         {{"DENUMSEC", "UM depozitare"}, {"Lei", "Lei"}, {"Valuta", "Valuta"}, {"Paritate", "Paritate"},
                          {"LeiUMP", "Lei / UM principala"}},
                         0, 362, 640, 160);
    // Puts back the dataset taken off before the grid was built; without this the price grid would
    // stay unbound.
    DSPretMAmb->SetDataSet(preturiAmb);
    // Editing rights are worked out again each time the focus enters the grid, so they follow the
    // state of the card at that moment.
    GPretMAmb->OnEnter = [this](TObject *) { GPretMAmb->SetReadOnly(!GPretMAmbEditabil()); };
    // A null field means that the record as a whole changed, for instance after a move, and a
    // non-null one names the edited field. The same split is used for the other sources of the
    // card.
    DSPretMAmb->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSPretMAmbDataChange(f);
        else
            DSPretMAmbRecordChanged();
    };

    // ---- page 7: the object at partners ----
    DSNArtCli = new TDataSource(this);
    GNArtCli = CardGrid(this, PFurnClienti, DSNArtCli, "GNArtCli",
                        {{"DEN_PART", "Partener"}, {"Selectie", "Selectie"}, {"simbolclasap", "Clasa"},
                         {"Denumire", "Denumire la partener"}, {"CodExtern", "Cod la partener"},
                         {"CodLaClient", "Cod extern la part"}, {"Implicit", "Implicit"}, {"TIPCODAFISAT", "Cod listat"},
                         {"UMSec", "UM preferata"}, {"DenUMCorel", "UM corelata"}, {"DENGAMA", "Marca"},
                         {"CodIntern", "Cod intern"}, {"OBS", "Observatii"}, {"OBS2", "Alte observatii"},
                         {"UMSecImpDoc", "UM.pref.imp. EDI"}, {"DurataTr", "Durata transp."}, {"ZileStoc", "Zile stoc"},
                         {"GLN", "GLN la part"}, {"IDSpecific", "ID specific"}},
                        0, 30, 640, 470);
    QlvDBButton1 = Buton(this, PFurnClienti, "QlvDBButton1", "+", 4, 2, 28);
    QlvDBButton1->OnClick = [this](TObject *) { QlvDBButton1Click(); };
    QlvDBButton2 = Buton(this, PFurnClienti, "QlvDBButton2", "-", 36, 2, 28);
    QlvDBButton2->OnClick = [this](TObject *) { QlvDBButton2Click(); };
    // the preferred units: the principal unit's own and the object's packaging units
    auto *umPref = new TCardLookup<TDBUm>(
        this, "DCUmPreferata", DBUm, &TDBUm::Make, [] { return ArticoleDB ? ArticoleDB->SQLConnection() : nullptr; },
        [](TDBUm *x) { return x->ViewMicUMSec; }, [](TComponent *o) -> TComponent * { return new TFrmUMSec(o); });
    umPref->DupaConectare = [this, umPref](TDataSet *)
    {
        if (umPref->Props())
            umPref->Props()->BeforeShowSearch = [this](TObject *, TDataSet *v) { UMPrefBefShow(v); };
    };
    DCUmPreferata = umPref;
    // Names are compared in upper case because the column list mixes spellings, such as
    // "simbolclasap" and "UMSec". The two unit columns pick through umPref, a few others get an
    // ellipsis button that ends in GNArtCliEditButtonClick, and Selectie cannot be typed into.
    for (int i = 0; i < GNArtCli->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = GNArtCli->Columns()->Items(i);
        const String n = c->FieldName().toUpper();
        if (n == "UMSEC" || n == "UMSECIMPDOC")
        {
            c->SetQlvButtonStyle(cbsLookupOnly);
            c->SetLookupField("CODUM1");
            c->SetLookupDisplay("DEN_UM1");
            c->SetLookupSource(umPref);
        }
        else if (n == "DEN_PART" || n == "SIMBOLCLASAP" || n == "IMPLICIT" || n == "DENUMCOREL" || n == "DENGAMA")
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        else if (n == "SELECTIE")
            c->SetReadOnly(true);
    }
    GNArtCli->OnEditButtonClick = [this](TObject *)
    {
        // The name goes out in upper case, the same form QlvDBButton1Click uses when it calls the
        // handler directly with "SIMBOLCLASAP".
        if (TColumn *c = GNArtCli->Columns()->Items(GNArtCli->SelectedIndex()))
            GNArtCliEditButtonClick(c->FieldName().toUpper());
    };

    // ---- page 4: alternative codes and the barcode menu ----
    DsCodExtAlt = new TDataSource(this);
    DsCodIntAlt = new TDataSource(this);
    GCE = CardGrid(this, PDiverse, DsCodExtAlt, "GCE", {{"CodExtern", "Coduri externe alternative"}}, 8, 516, 200, 40);
    GCI = CardGrid(this, PDiverse, DsCodIntAlt, "GCI", {{"CodIntern", "Coduri interne alternative"}}, 330, 516, 200, 40);
    bAddCodExtAlt = Buton(this, PDiverse, "bAddCodExtAlt", "+", 210, 516, 24);
    bDelCodExtAlt = Buton(this, PDiverse, "bDelCodExtAlt", "-", 236, 516, 24);
    bAddCodIntAlt = Buton(this, PDiverse, "bAddCodIntAlt", "+", 532, 516, 24);
    bDelCodIntAlt = Buton(this, PDiverse, "bDelCodIntAlt", "-", 558, 516, 24);
    // Takes the source and not the dataset because the sources get their datasets only at the end
    // of this method; the lookup therefore happens at the click. A source still unbound, or a
    // closed dataset, makes the click do nothing.
    auto adauga = [](TDataSource *s)
    {
        if (TDataSet *d = s->DataSet(); d && d->Active())
            d->Append();
    };
    // Besides the checks made for adding, an empty dataset is left alone, since there is no row to
    // delete.
    auto sterge = [](TDataSource *s)
    {
        if (TDataSet *d = s->DataSet(); d && d->Active() && !d->IsEmpty())
            d->Delete();
    };
    bAddCodExtAlt->OnClick = [this, adauga](TObject *) { adauga(DsCodExtAlt); };
    bDelCodExtAlt->OnClick = [this, sterge](TObject *) { sterge(DsCodExtAlt); };
    bAddCodIntAlt->OnClick = [this, adauga](TObject *) { adauga(DsCodIntAlt); };
    bDelCodIntAlt->OnClick = [this, sterge](TObject *) { sterge(DsCodIntAlt); };
    PopUpCodBare = new TPopupMenu(this);
    PopUpCodBare->SetName("PopUpCodBare");
    Generezcodbare1 = new TMenuItem(PopUpCodBare);
    Generezcodbare1->SetName("Generezcodbare1");
    Generezcodbare1->SetCaption("Generez cod bare");
    PopUpCodBare->Items()->Add(Generezcodbare1);
    generarecifradecontrol1 = new TMenuItem(PopUpCodBare);
    generarecifradecontrol1->SetName("generarecifradecontrol1");
    generarecifradecontrol1->SetCaption("Generare cifra de control");
    PopUpCodBare->Items()->Add(generarecifradecontrol1);
    // One entry per barcode command: Parinte decides whether the item lands under generating a
    // code or under computing its check digit, and Click carries the argument that tells the
    // formats apart.
    struct Item
    {
        const char *Name, *Caption;
        TMenuItem *Parinte;
        std::function<void()> Click;
    };
    for (const Item &i : {Item{"EAN131", "EAN 13", Generezcodbare1, [this] { EAN131Click(false); }},
                          Item{"EAN81", "EAN 8", Generezcodbare1, [this] { EAN131Click(true); }},
                          Item{"EAN132", "EAN13", generarecifradecontrol1, [this] { EAN132Click(bctEAN13); }},
                          Item{"EAN82", "EAN8", generarecifradecontrol1, [this] { EAN132Click(bctEAN8); }},
                          Item{"EAN121", "EAN12", generarecifradecontrol1, [this] { EAN132Click(bctEAN12); }}})
    {
        auto *m = new TMenuItem(PopUpCodBare);
        m->SetName(i.Name);
        m->SetCaption(i.Caption);
        // The function is copied into the handler because the Item list is a temporary that ends
        // with the loop; a captured reference would dangle by the time the menu is used.
        m->OnClick = [f = i.Click](TObject *) { f(); };
        i.Parinte->Add(m);
    }
    PopUpCodBare->OnPopup = [this](TObject *) { PopUpCodBarePopup(); };
    GCE->SetPopupMenu(PopUpCodBare);
    GCI->SetPopupMenu(PopUpCodBare);
    // The edits are looked up by name, and a name that is not found or is not a control is passed
    // over.
    for (const char *n : {"ECodExtern", "ECodIntern", "edVamal"})
        if (auto *c = dynamic_cast<TControl *>(FindComponent(n)))
            c->OnMouseDown = [this](TObject *, TMouseButton b, TShiftState, int, int)
            {
                // The menu opens only while the article is being added or changed, not while
                // browsing, because its commands are meant to change codes.
                if (b == mbRight && ArticoleDB && ArticoleDB->NArtTable->NetState() != dsNetBrowse)
                    PopUpCodBare->Popup(0, 0);
            };

    // ---- page 8: compensation categories ----
    PCompens = CardPanel(this, pLunare, "PCompens", 8, 240, 300, 30);
    // The bound must equal the number of entries in Compensari. For i = 2 the button is
    // CompensBtn3, with caption C1, group 3 and left edge 4 + 2 * 44 = 92.
    for (int i = 0; i < 5; ++i)
    {
        auto *b = new TSpeedButton(this);
        b->SetName("CompensBtn" + IntToStr(i + 1));
        b->SetParent(PCompens);
        b->SetCaption(Compensari[i]);
        // A group of its own, together with AllowAllUp, makes each button an independent toggle.
        // With one shared group, pressing C1 would release A.
        b->SetGroupIndex(i + 1);
        b->SetAllowAllUp(true);
        b->SetBounds(4 + i * 44, 2, 40, 24);
        b->OnClick = [this, i](TObject *) { SpeedButton5Click(i); };
        // Pushed in creation order, so the index captured by the click handler is also the
        // button's position in this vector.
        CompensBtns.push_back(b);
    }

    // ---- page 3: optional items in the objects overview; page 1: the subunit defaults ----
    auto *opt = static_cast<TQlvDBColumn *>(gCaract1->Columns()->Add());
    opt->SetFieldName("Optionale");
    opt->Title()->SetCaption("Optionale");
    opt->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // The button in the column title copies the current object's optional items to the other
    // objects, while the one in a cell, handled just below, opens the editor for a single object.
    opt->OnTitleButtonClick = [this](TObject *) { gCaract1Columns2TitleButtonClick(); };
    gCaract1->OnEditButtonClick = [this](TObject *)
    {
        // Upper case is required here: gCaract1EditButtonClick compares the name with upper-case
        // literals and ignores anything else.
        if (TColumn *c = gCaract1->Columns()->Items(gCaract1->SelectedIndex()))
            gCaract1EditButtonClick(c->FieldName().toUpper());
    };
    if (auto *g = dynamic_cast<TQlvDBGrid *>(gImplicite))
    {
        if (g->Columns()->Count() > 1)
            g->Columns()->Items(1)->OnTitleButtonClick = [this](TObject *) { gImpliciteColumns1TitleButtonClick(); };
        g->OnEditButtonClick = [this, g](TObject *)
        {
            if (TColumn *c = g->Columns()->Items(g->SelectedIndex()))
                gImpliciteEditButtonClick(c->FieldName());
        };
        g->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        {
            TDataSet *d = DSArtImplicit->DataSet();
            TField *s = d && d->Active() && !d->IsEmpty() ? d->FindField("CODSUBUNIT") : nullptr;
            // Colours are changed only when the row has a subunit and GObjImpCulori returns true;
            // other cells keep what the grid has set.
            if (uint32_t b = 0, f = 0; s && GObjImpCulori(s->AsLargeInt(), b, f))
            {
                c->Brush()->SetColor(TColor(b));
                c->Font()->SetColor(TColor(f));
            }
        };
    }

    // the default location columns pick from the locations of the row's warehouse
    auto *loc = new TCardLookup<TDBLocatii>(
        this, "DsLocatiiGest", DBLocatii, &TDBLocatii::Make,
        [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); }, [](TDBLocatii *x) { return x->ViewMicLocatii; },
        [](TComponent *o) -> TComponent * { return new TFrmLocatii(o); });
    loc->DupaConectare = [this, loc](TDataSet *)
    {
        if (loc->Props())
            loc->Props()->BeforeShowSearch = [this](TObject *, TDataSet *v)
            {
                // Runs before the view is closed and opened again, so that the rows offered by the
                // search are read after it has done its work and not left over from an earlier
                // search.
                OnBeforeShowLocatiiGest();
                if (v && v->Active())
                {
                    v->Close();
                    v->Open();
                }
            };
    };
    DsLocatiiGest = loc;
    // Covers both defaults grids. The cast gives null if gImplicite is of another class, and the
    // test on g in the loop condition then skips it.
    for (auto *g : {dynamic_cast<TQlvDBGrid *>(gImplicite), gObjImp})
        for (int i = 0; g && i < g->Columns()->Count(); ++i)
            if (TQlvDBColumn *c = g->Columns()->Items(i); c->FieldName().compare("LocatieImplicita", Qt::CaseInsensitive) == 0)
            {
                c->SetQlvButtonStyle(cbsLookupOnly);
                c->SetLookupField("CODLOCATIE");
                c->SetLookupDisplay("DENUMIRE");
                c->SetLookupSource(loc);
            }

    // From here on the data module is needed. The handlers below are installed after the datasets
    // are bound, so binding the sources above does not set them off.
    if (!ArticoleDB)
        return;
    TArticoleDB *a = ArticoleDB;
    DSNArtCli->SetDataSet(a->NARTCLI);
    DsCodExtAlt->SetDataSet(a->CodExternAlternativ);
    DsCodIntAlt->SetDataSet(a->CodInternAlternativ);
    DSArtObj->OnDataChange = [this](TObject *, TField *f)
    {
        // Record moves are ignored, since only typed or assigned values matter here. Changes made
        // while InPrelucrareCod is set are ignored too, which keeps a code rewritten under that
        // flag from being processed again.
        if (!f || InPrelucrareCod)
            return;
        const String n = f->FieldName().toUpper();
        if (n == "MASA")
            SincronizeazaNartAmb();
        else if (n == "CODEXTERN" || n == "CODINTERN")
            PrelucreazaCodBare(n);
    };
    // The handler already on the source is kept and called first, for record moves as well as
    // field changes; assigning the new one without it would silently switch the earlier behaviour
    // off.
    auto vechi = DSVNArtObj->OnDataChange;
    DSVNArtObj->OnDataChange = [this, vechi](TObject *s, TField *f)
    {
        if (vechi)
            vechi(s, f);
        if (f)
            DSVNArtObjDataChange(f);
    };
    DsArtObj1->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DsArtObj1DataChange(f);
        else
            DsArtObj1RecordChanged();
    };
    DSArtImplicit->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSArtImplicitDataChange(f);
        else
            DSArtImplicitRecordChanged();
    };
    DSNArtObjImp->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f)
            DSNArtObjImpRecordChanged();
    };
    DSNArtObjSubunit->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSNArtObjSubunitDataChange(f);
    };
}

// ---- memo and import ----

void TFrmArticol::BMemoClick()
{
    // Copies the current object into a one-row memory table and lists what can be imported: a line
    // for each listed field, then a line for each related table. QlvDBButton4Click later applies
    // the selected lines to whichever object is current then.
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    if (!o || !o->Active() || o->IsEmpty())
        return;
    MemoList->Items()->Clear();
    // Created at the first use with the fields of NArtObj in the same order, so index i means the
    // same field in both; the import depends on that. The form owns the table, and later memos
    // reuse it.
    auto *m = dynamic_cast<TMemTable *>(MemoBuffer);
    if (!m)
    {
        m = new TMemTable(this);
        for (int i = 0; i < o->FieldCount(); ++i)
        {
            TField *f = o->Fields(i);
            m->FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        }
        m->CreateDataSet();
        MemoBuffer = m;
    }
    // The buffer holds a single row: the first memo appends it and the following ones overwrite
    // it.
    if (m->IsEmpty())
        m->Append();
    else
        m->Edit();
    LSursa->SetCaption("Sursa:");
    for (int i = 0; i < o->FieldCount(); ++i)
    {
        TField *f = o->Fields(i);
        const String n = f->FieldName().toUpper();
        // These two are neither stored nor listed. CODOBIECT and CODARTICOL, further down, are
        // stored but not listed, because the import needs the source's code to find its related
        // rows yet must not copy it.
        if (n == "DENUMIRE" || n == "AREATRIBUTE")
            continue;
        if (i < m->FieldCount())
            m->Fields(i)->SetValue(f->Value());
        if (n == "CODOBIECT" || n == "CODARTICOL")
            continue;
        // The name only labels the source above the list; it is not offered for import.
        if (n == "DENOBIECT")
        {
            LSursa->SetCaption("Sursa: " + f->AsString());
            continue;
        }
        // The field index travels in the item's object slot as a plain number, not a pointer to an
        // object, so it must not be dereferenced. A field MASA at index 7 with the text 2.5
        // becomes "MASA= 2.5" carrying 7.
        MemoList->Items()->AddObject(f->FieldName() + "= " + TextCampMemo(f), reinterpret_cast<TObject *>(intptr_t(i)));
    }
    m->Post();
    // Only the table's number is remembered, not its rows. PreiaValori reads those at import time,
    // so changes made to the source's rows after the memo are imported too.
    for (const TTabelaLegata &t : TabeleLegate)
        MemoList->Items()->AddObject(t.Text, reinterpret_cast<TObject *>(intptr_t(t.Numar)));
    // Everything starts selected, so the user only has to deselect what should not be copied.
    for (int i = 0; i < MemoList->Items()->Count(); ++i)
        MemoList->SetSelected(i, true);
}

// Applies the selected lines of MemoList to the current object. Table lines replace that object's
// related rows through PreiaValori; field lines are copied from MemoBuffer into NArtObj and posted
// together at the end.
void TFrmArticol::QlvDBButton4Click()
{
    // PreluareDinClipBoard stays true for the whole import, and the destructor clears it on every
    // way out, including the early returns and exceptions.
    struct Flag
    {
        bool &f;
        explicit Flag(bool &x) : f(x) { f = true; }
        ~Flag() { f = false; }
    } flag(PreluareDinClipBoard);
    if (MemoList->Items()->Count() == 0 || !MemoBuffer || MemoBuffer->IsEmpty())
    {
        qlvdata::ShowMessage("Nu am ce importa!## Memoreaza mai intai caracteristicile altui obiect...", "Atentie",
                             qlvdata::TMsgDlgKind::Warning);
        return;
    }
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    if (!o || o->IsEmpty())
        return;
    // Taken from the buffer because the cursor of NArtObj now stands on the object that receives
    // the values.
    const int64_t sursa = MemoBuffer->FieldByName("CODOBIECT")->AsLargeInt();
    for (int i = 0; i < MemoList->Items()->Count(); ++i)
    {
        if (!MemoList->Selected(i))
            continue;
        const int nr = int(reinterpret_cast<intptr_t>(MemoList->Items()->Objects(i)));
        // With the number 300 this gives NARTCLI; with 7 it gives null and the line is handled as
        // a field below.
        if (TDataSet *t = nr >= 100 ? TabelaLegata(nr) : nullptr)
        {
            PreiaValori(t, sursa);
            continue;
        }
        // The index has to exist in both the object and the buffer. The identity test repeats the
        // exclusion made when the list was filled, so a code or name is not overwritten even if
        // its index turns up here.
        if (nr < 0 || nr >= o->FieldCount() || nr >= MemoBuffer->FieldCount() ||
            ColoanaIdentitate(o->Fields(nr)->FieldName()))
            continue;
        // Edit starts with the first field really copied. When only tables are selected the object
        // is not touched, and the final Posteaza finds nothing to post unless an edit was already
        // pending.
        Editeaza(o);
        o->Fields(nr)->SetValue(MemoBuffer->Fields(nr)->Value());
    }
    Posteaza(o);
}

// Replaces the current object's rows in Tbl with copies of the rows of CodObiect. If the source
// has none, the current object's rows still go and nothing is added; if the source is the current
// object, the table is left as it was.
void TFrmArticol::PreiaValori(TDataSet *Tbl, int64_t CodObiect)
{
    if (!Tbl || !Tbl->Active() || !ArticoleDB)
        return;
    const int64_t curent = ArticoleDB->ObiectCurent;
    Posteaza(Tbl);
    // the source rows, read before the table changes
    std::vector<std::vector<Variant>> randuri;
    {
        // A separate cursor with its own filter reaches the source's rows even when Tbl is
        // filtered to the current object, and leaves the position of Tbl alone.
        TMemTable k(nullptr);
        k.CloneCursor(*Tbl, true);
        k.SetFiltered(false);
        k.SetFilter("CodObiect = " + IntToStr(CodObiect));
        k.SetFiltered(true);
        for (k.First(); !k.Eof(); k.Next())
        {
            std::vector<Variant> r;
            for (int i = 0; i < k.FieldCount(); ++i)
                r.push_back(k.Fields(i)->Value());
            randuri.push_back(std::move(r));
        }
    }
    // Without this, importing an object into itself would delete its rows and insert them again.
    if (CodObiect == curent)
        return;
    // every row of the current object goes, wherever the cursor stands
    Tbl->DisableControls();
    Tbl->First();
    while (!Tbl->Eof())
    {
        // After Delete the cursor already stands on the following row, so Next is called only when
        // nothing was deleted; calling it in both cases would skip rows.
        if (Tbl->FieldByName("CodObiect")->AsLargeInt() == curent)
            Tbl->Delete();
        else
            Tbl->Next();
    }
    for (const auto &r : randuri)
    {
        Tbl->Append();
        // Starts at 1, so the first field is not copied from the source and keeps what the new row
        // received on Append.
        for (int i = 1; i < Tbl->FieldCount() && i < int(r.size()); ++i)
            Tbl->Fields(i)->SetValue(r[size_t(i)]);
        // Has to follow the copy, which has just brought in the source's code. Importing from
        // object 10 into 25 with three source rows ends with three new rows of 25, and those of 10
        // stay.
        Tbl->FieldByName("CodObiect")->SetAsLargeInt(curent);
        Tbl->Post();
    }
    Tbl->EnableControls();
}

// ---- storage modes ----

int64_t TFrmArticol::GetUMAmbImplicita()
{
    // Scans a clone, so the cursor of NArtAmb does not move, and returns field 5 of the first row
    // whose field 23 is 1. A closed table or no such row gives 0, which BLivrClick then stores as
    // the unit. Both fields are read by position and depend on the column order.
    TDataSet *t = ArticoleDB ? ArticoleDB->NArtAmb : nullptr;
    if (!t || !t->Active())
        return 0;
    TMemTable k(nullptr);
    k.CloneCursor(*t, true);
    for (k.First(); !k.Eof(); k.Next())
        if (k.Fields(23)->AsInteger() == 1)
            return k.Fields(5)->AsLargeInt();
    return 0;
}

// Shows the storage modes editor under its button, with NArtAmb limited to the current object,
// then writes the default storage unit back to the object unless the article is only being
// browsed.
void TFrmArticol::BLivrClick()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !a->NArtObj->Active() || a->NArtObj->IsEmpty())
        return;
    // Remembers whether a filter was already on: such a filter is neither replaced here nor
    // removed afterwards.
    const bool filtrat = a->NArtAmb->Filtered();
    if (!filtrat)
    {
        a->NArtAmb->SetFilter("CodObiect = " + IntToStr(a->ObiectCurent));
        a->NArtAmb->SetFiltered(true);
    }
    {
        TELivrare f(nullptr);
        // Points to a local form, so it is valid only while the dialog is open and is cleared
        // before the form is destroyed.
        ELivrare = &f;
        f.ArticolFrm = this;
        SetUMPrincipala(a->NArtTable->FieldByName("CODUM")->AsLargeInt());
        f.SetCaption(a->NArtObj->FieldByName("DENUMIRE")->AsString());
        const TPoint p = BLivr->ClientToScreen(TPoint(0, BLivr->Height()));
        f.SetBounds(p.X, p.Y, f.Width(), f.Height());
        f.ShowModal();
        ELivrare = nullptr;
    }
    if (!filtrat)
        a->NArtAmb->SetFiltered(false);
    if (a->NArtTable->NetState() != dsNetBrowse)
    {
        Editeaza(a->NArtObj);
        a->NArtObj->FieldByName("UMAMBALARE")->SetAsLargeInt(GetUMAmbImplicita());
        a->NArtObj->Post();
    }
}

// ---- optional items to every object ----

void TFrmArticol::gCaract1Columns2TitleButtonClick()
{
    // Copies the optional items of the current object to the other objects in the list. For each
    // one the cursor is moved there, its items are removed and DoOptionale fills in those of the
    // source.
    TArticoleDB *a = ArticoleDB;
    if (!a || !(ArticolInLucru() || a->NArtTable->State() == dsSetKey))
        return;
    struct Flag
    {
        bool &f;
        explicit Flag(bool &x) : f(x) { f = true; }
        ~Flag() { f = false; }
    } flag(SolveAll);
    TDataSet *o = a->NArtObj;
    Posteaza(o);
    const int64_t sursa = a->ObiectCurent;
    // The codes are collected before any copying, because DoOptionale edits and posts rows of this
    // same dataset and Locate moves its cursor.
    std::vector<int64_t> obiecte;
    for (o->First(); !o->Eof(); o->Next())
        obiecte.push_back(o->Fields(0)->AsLargeInt());
    for (int64_t cod : obiecte)
    {
        // The source is skipped, as its own items would be deleted before they could be copied.
        // With objects 5, 6 and 7 and 6 current, 5 and 7 are rewritten.
        if (cod == sursa || !o->Locate("CODOBIECT", Variant(static_cast<long long>(cod))))
            continue;
        TDataSet *opt = a->NArtOpt;
        // Empties whatever NArtOpt shows, so it relies on that table holding just the items of the
        // object located above.
        for (opt->Last(); !opt->IsEmpty(); opt->Last())
            opt->Delete();
        DoOptionale(sursa);
    }
    // Puts the user back on the object the command was started from.
    o->Locate("CODOBIECT", Variant(static_cast<long long>(sursa)));
}

// Fills the current object's optional items from Sursa through the editor form, which is created
// but not shown. Because of that, its show handler is called by hand, and CodOptionale must be set
// before OptionaleClick.
void TFrmArticol::DoOptionale(int64_t Sursa)
{
    TArticoleDB *a = ArticoleDB;
    if (!a)
        return;
    TEOptionale e(nullptr);
    e.LGrid->SetDataSource(e.DSOpt);
    SetUMPrincipala(a->NArtTable->FieldByName("CODUM")->AsLargeInt());
    e.QlvTitleFormShow();
    e.CodOptionale = Sursa;
    e.OptionaleClick();
    // A pending row is posted before the rows are counted for OPTIONALE.
    Posteaza(a->NArtOpt);
    Editeaza(a->NArtObj);
    a->NArtObj->FieldByName("OPTIONALE")->SetAsInteger(a->NArtOpt->RecordCount());
    a->NArtObj->Post();
}

void TFrmArticol::BOptionaleClick()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !a->NArtObj->Active() || a->NArtObj->IsEmpty())
        return;
    {
        TEOptionale e(nullptr);
        // Valid only while the dialog is open; it is reset before the local form goes out of
        // scope.
        EOptionale = &e;
        e.LGrid->SetDataSource(e.DSOpt);
        SetUMPrincipala(a->NArtTable->FieldByName("CODUM")->AsLargeInt());
        e.LArticol->SetCaption(a->NArtObj->FieldByName("DENUMIRE")->AsString());
        if (BOptionale)
            PozitioneazaEditor(&e, BOptionale);
        e.ShowModal();
        EOptionale = nullptr;
    }
    // The count in OPTIONALE is refreshed only when the article is in net edit; otherwise the
    // object's row is not touched.
    if (a->NArtTable->NetState() != dsNetEdit)
        return;
    Posteaza(a->NArtOpt);
    Editeaza(a->NArtObj);
    a->NArtObj->FieldByName("OPTIONALE")->SetAsInteger(a->NArtOpt->RecordCount());
    a->NArtObj->Post();
}

void TFrmArticol::gCaract1EditButtonClick(const String &Coloana)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || a->NArtObj->IsEmpty())
        return;
    if (Coloana == "OPTIONALE")
    {
        // Marks this as an edit of one object, in contrast to the title button, which sets the
        // flag while it copies to the others.
        SolveAll = false;
        BOptionaleClick();
        return;
    }
    // the overview's 0/1 marks
    if (Coloana == "NEFACTURABIL" || Coloana == "RETURNABIL" || Coloana == "INACTIV")
    {
        TField *f = a->NArtObj->FieldByName(Coloana);
        Editeaza(a->NArtObj);
        // Null and 0 become 1, and any other value becomes 0. The row stays in edit and is not
        // posted here.
        f->SetAsInteger(f->IsNull() || f->AsInteger() == 0 ? 1 : 0);
    }
}

// ---- one defaults row per subunit ----

void TFrmArticol::ToateSubunit()
{
    // Brings both defaults tables in line with the subunits: one row per subunit in NArtImplicite
    // and one per object and subunit in NArtObjImp. Missing rows are added first, then rows of
    // other subunits are deleted. With three subunits and two objects, at least three and six rows
    // are present afterwards.
    TArticoleDB *a = ArticoleDB;
    if (!a || !a->NArtImplicite->Active() || !a->NArtObjImp->Active() || !ArticolInLucru())
        return;
    // InCheckSubunitati stays set while rows are added and removed, and is cleared on every way
    // out.
    struct Flag
    {
        bool &f;
        explicit Flag(bool &x) : f(x) { f = true; }
        ~Flag() { f = false; }
    } flag(a->InCheckSubunitati);
    // Also the list of what may stay: curata deletes rows whose subunit is not in it. Since the
    // query takes only codes above 1, rows for subunit 1 are removed as well.
    std::set<int64_t> subunitati;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT * FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            subunitati.insert(q.FieldByName("CODSUBUNIT")->AsLargeInt());
    }
    TDataSet *imp = a->NArtImplicite, *oimp = a->NArtObjImp;
    Posteaza(imp);
    Posteaza(oimp);
    imp->DisableControls();
    oimp->DisableControls();
    // Saved because the filter is switched off for the inserts and the clean-up, and put back at
    // the end.
    const bool filtruObj = oimp->Filtered();
    const String filtru = oimp->Filter();
    std::vector<int64_t> obiecte;
    {
        // Read through a clone so that the current object does not change under the user.
        TMemTable k(nullptr);
        k.CloneCursor(*a->NArtObj, true);
        for (k.First(); !k.Eof(); k.Next())
            obiecte.push_back(k.Fields(0)->AsLargeInt());
    }
    // True when some row matches each of the given field and value pairs. The clone is unfiltered,
    // so a row hidden by the dataset's filter still counts as present and is not added twice.
    auto are = [](TDataSet *d, std::initializer_list<std::pair<const char *, int64_t>> Chei)
    {
        TMemTable k(nullptr);
        k.CloneCursor(*d, true);
        k.SetFiltered(false);
        for (k.First(); !k.Eof(); k.Next())
        {
            bool toate = true;
            for (const auto &[c, v] : Chei)
                toate = toate && k.FieldByName(c)->AsLargeInt() == v;
            if (toate)
                return true;
        }
        return false;
    };
    for (int64_t s : subunitati)
    {
        if (!are(imp, {{"CODSUBUNIT", s}}))
        {
            imp->Append();
            imp->FieldByName("CODSUBUNIT")->SetAsLargeInt(s);
            // Runs while the new row is still being inserted, after its subunit is set. Posteaza
            // then posts the row only if it is still pending.
            a->DoDefaults();
            Posteaza(imp);
        }
        for (int64_t o : obiecte)
            if (o > 0 && s > 0 && !are(oimp, {{"CODOBIECT", o}, {"CODSUBUNIT", s}}))
            {
                oimp->SetFiltered(false);
                oimp->Append();
                oimp->FieldByName("CODSUBUNIT")->SetAsLargeInt(s);
                oimp->FieldByName("CODOBIECT")->SetAsLargeInt(o);
                oimp->Post();
            }
    }
    // After each deletion the pass starts again from the first row, so the result does not depend
    // on where Delete leaves the cursor. It ends with a pass that deletes nothing.
    auto curata = [&](TDataSet *d)
    {
        for (bool sters = true; sters;)
        {
            sters = false;
            for (d->First(); !d->Eof(); d->Next())
            {
                const int64_t s = d->FieldByName("CODSUBUNIT")->AsLargeInt();
                if (s == 0 || !subunitati.count(s))
                {
                    d->Delete();
                    sters = true;
                    break;
                }
            }
        }
    };
    curata(imp);
    // Searches backwards and leaves the cursor on the last row of the current subunit, or at the
    // beginning if there is none.
    for (imp->Last(); !imp->Bof(); imp->Prior())
        if (imp->FieldByName("CODSUBUNIT")->AsLargeInt() == Qlv32_MainSQLConnection->VS.g_Subunitate)
            break;
    oimp->SetFiltered(false);
    curata(oimp);
    for (oimp->Last(); !oimp->Bof(); oimp->Prior())
        if (oimp->FieldByName("CODSUBUNIT")->AsLargeInt() == Qlv32_MainSQLConnection->VS.g_Subunitate ||
            oimp->FieldByName("CODOBIECT")->AsLargeInt() == a->ObiectCurent)
            break;
    // The saved filter returns before the controls are enabled, so the grids show only the final
    // rows.
    oimp->SetFilter(filtru);
    oimp->SetFiltered(filtruObj);
    imp->EnableControls();
    oimp->EnableControls();
}

// ---- compensation ----

void TFrmArticol::SpeedButton5Click(int Index)
{
    // Rebuilds the whole category text from the buttons that are down, instead of changing one
    // entry, and posts it at once. With A and C1 down the text is "A;C1;". Without an open,
    // non-empty dataset only the button's colour changes.
    if (Index < 0 || Index >= int(CompensBtns.size()))
        return;
    TSpeedButton *b = CompensBtns[size_t(Index)];
    b->Font()->SetColor(b->Down() ? clRed : clBlack);
    String text;
    for (size_t i = 0; i < CompensBtns.size(); ++i)
        if (CompensBtns[i]->Down())
            text += String(Compensari[i]) + ";";
    TDataSet *d = ArticoleDB ? ArticoleDB->NArtObj1 : nullptr;
    if (!d || !d->Active() || d->IsEmpty())
        return;
    Editeaza(d);
    // The same position that DsArtObj1RecordChanged reads back, so the two must change together.
    d->Fields(10)->SetAsString(text);
    d->Post();
}

// The reverse of SpeedButton5Click: sets the buttons from the stored text. An entry without a
// button is ignored here and is lost at the next click, since the text is rebuilt from the
// buttons: "A;X;" becomes "A;B;" once B is pressed.
void TFrmArticol::ReflectaTipCompens(const String &TipCompens)
{
    // Upper case lets "c1" match C1, and skipping empty parts drops the one after the final
    // semicolon, so "A;C1;" gives exactly A and C1.
    const QStringList parti = TipCompens.toUpper().split(';', Qt::SkipEmptyParts);
    for (size_t i = 0; i < CompensBtns.size(); ++i)
    {
        // "C1" in "C12;" is no match: the categories are whole entries
        const bool jos = parti.contains(Compensari[i]);
        CompensBtns[i]->SetDown(jos);
        CompensBtns[i]->Font()->SetColor(jos ? clRed : clBlack);
    }
}

// Refreshes the buttons when another record comes up. The field count is tested because fields 9
// and 10 are read by position. With no record the buttons keep their last state.
void TFrmArticol::DsArtObj1RecordChanged()
{
    TDataSet *d = ArticoleDB ? ArticoleDB->NArtObj1 : nullptr;
    if (!d || !d->Active() || d->IsEmpty() || d->FieldCount() <= 10)
        return;
    ReflectaTipCompens(d->Fields(10)->AsString());
    PCompens->SetEnabled(d->Fields(9)->AsInteger() == 1);
}

// Reacts only to field 9, which switches the category panel on when it is 1. The notification
// caused by clearing field 10 below ends at the first test, so the handler does not loop.
void TFrmArticol::DsArtObj1DataChange(TField *Field)
{
    TDataSet *d = ArticoleDB ? ArticoleDB->NArtObj1 : nullptr;
    if (!d || d->FieldCount() <= 10 || Field != d->Fields(9))
        return;
    PCompens->SetEnabled(Field->AsInteger() == 1);
    // A null value reads as 0 and clears the categories too. Values other than 0 and 1 disable the
    // panel but keep the text.
    if (Field->AsInteger() == 0)
    {
        d->Fields(10)->SetAsString(String());
        // The buttons must be released here, because a field change does not go through
        // DsArtObj1RecordChanged.
        ReflectaTipCompens(String());
    }
}

// ---- logistics export ----

void TFrmArticol::DoExportVUZ()
{
    // Exports one by one the objects whose EXPORTVUZ is 1, walking a clone so that the current
    // object stays in place. An object without the field or with any other value is passed over.
    TArticoleDB *a = ArticoleDB;
    if (!a || !a->NArtObj->Active())
        return;
    // Only the value 1 selects the test environment; any other value of the constant sends to
    // production.
    const TKLGMediu mediu = Constanta("TipMediuVUZ") == 1 ? tmTest : tmProductie;
    TMemTable k(nullptr);
    k.CloneCursor(*a->NArtObj, true);
    for (k.First(); !k.Eof(); k.Next())
    {
        TField *e = k.FindField("EXPORTVUZ");
        if (!e || e->AsInteger() != 1)
            continue;
        // an object that fails does not stop the others
        try
        {
            // Each object gets its own exporter, released at the end of the try block even when
            // the export throws.
            std::unique_ptr<TKLG> klg = TKLG::Create(mediu);
            klg->CreateXMLFile(TKLGArticole, k.Fields(0)->AsLargeInt(), 501);
        }
        catch (const std::exception &ex)
        {
            qlvdata::ShowMessage(String::fromUtf8(ex.what()), "Eroare", qlvdata::TMsgDlgKind::Error);
        }
    }
}

// Gives the text shown for a field in MemoList; the value itself is copied separately by
// BMemoClick, so the placeholder does not reach the import. A field that cannot be read as text
// also shows the placeholder, so that it does not stop the whole memo.
String TextCampMemo(TField *F)
{
    if (F->IsBlob())
        return "[Blob]";
    try
    {
        return F->AsString();
    }
    catch (...)
    {
        return "[Blob]";
    }
}
