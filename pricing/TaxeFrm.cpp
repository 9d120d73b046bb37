// The taxes card.
#include "pricing/TaxeFrm.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/PanouLunar.h"
#include "pricing/NTaxeDB.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvDBLookup.h"
#include "tools/DetailAnLuna.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the tax card in code and keeps its layout in step with the flags of the monthly
// description on show. The constructor binds the tax's own fields to the main source and the
// description fields to DSTaxe1; DoShow then hands the descriptions to the interval panel and sets
// the first layout. A mouse press on a flag box sets ClickAdevarat, and the click that follows
// runs SetControls, which picks the panels and may reset flags that no longer fit. The data sets
// belong to the global DBTaxe, so the code tests it for null before using it.
TConnection *Conexiune()
{
    return DBTaxe && DBTaxe->SQLConnection() ? DBTaxe->SQLConnection() : Qlv32_MainSQLConnection;
}

// The form owns the panel, while Parent only decides where it is placed. The caption is emptied
// after the name is set, so the component name does not show on the panel.
TPanel *Panou(TFrmNTaxe *f, TWinControl *Parent, const char *Name, int L, int T, int W, int H)
{
    auto *p = new TPanel(f);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetCaption(String());
    p->SetBounds(L, T, W, H);
    return p;
}

// The stored value of a choice is its position in the list, counted from 1, so reordering or
// inserting texts changes the meaning of saved rows. All lists built here share the same place and
// the same LACEAPLIC field, which is why SetControls leaves just one of them visible.
TQlvDBActiveRadioGroup *Lista(TFrmNTaxe *f, TWinControl *Parent, TDataSource *ds, const char *Name,
                              std::initializer_list<const char *> It)
{
    auto *g = new TQlvDBActiveRadioGroup(f);
    g->SetName(Name);
    g->SetParent(Parent);
    g->SetCaption("Mod de calcul");
    g->SetBounds(330, 30, 300, 190);
    TStringList valori;
    int i = 0;
    for (const char *t : It)
    {
        g->Items()->Add(t);
        // The counter is raised before conversion, so the first text gets "1" and the sixth "6",
        // the value that SetControls and DSTaxe1DataChange test for.
        valori.Add(IntToStr(++i));
    }
    g->SetValues(&valori);
    g->SetDataSource(ds);
    g->SetDataField("LACEAPLIC");
    return g;
}

// A missing or closed data set, or a position past the last field, reads as 0, so callers treat
// the flag as not set instead of failing.
int Val(TDataSet *d, int pos)
{
    return d && d->Active() && pos < d->FieldCount() ? d->Fields(pos)->AsInteger() : 0;
}
} // namespace

TFrmNTaxe::TFrmNTaxe(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmNTaxe");
    SetCaption("Taxe asociate");
    SetBounds(60, 40, 660, 720);
    DSTaxe1 = new TDataSource(this);
    if (DBTaxe)
        DSTaxe1->SetDataSet(DBTaxe->Taxe1);
    // the tax itself above its monthly descriptions; a description's fields lie on the block's details
    PTaxa = Panou(this, this, "PTaxa", 0, 0, 660, 36);
    PTaxa->SetAlign(alTop);
    edDen = CardEdit(this, PTaxa, MainSource(), "edDen", "Denumire", "DEN_TAXA", 12, 8, 150, 155);
    chkCentralizat = CardCheck(this, PTaxa, MainSource(), "chkCentralizat", "Centralizat", "CENTRALIZAT", 480, 8, 170);
    // The lambda looks DBTaxe up at each call instead of keeping a pointer, and gives null when
    // there is no data module.
    Lunar =
        std::make_unique<TPanouLunar>(this, this, 640, [] { return DBTaxe ? DBTaxe->Taxe_DetailObj.get() : nullptr; });
    TWinControl *det = Lunar->PDetalii;
    edValoare = CardEdit(this, det, DSTaxe1, "edValoare", "Valoare ( % sau suma fixa)", "VALOARE", 12, 40, 150, 155);
    chkTipCont = CardCheck(this, det, DSTaxe1, "chkTipCont", "Pentru &orice tip contabil", "ORICARETIP", 12, 70, 260);
    DCIOArt = new TCardLookup<TDBIOArt>(
        this, "DCIOArt", DBIOArt, &TDBIOArt::Make, Conexiune, [](TDBIOArt *x) { return x->ViewMic; },
        FindEditFormClass("TFrmIOArt"));
    edTipCont = CardLookupButton(this, det, DSTaxe1, "edTipCont", "Numai pentru &tipul", "CODIOARTEXCL", DCIOArt,
                                 "CODIOART", "DEN_IOART", 12, 94, 300);
    chkExclusExport =
        CardCheck(this, det, DSTaxe1, "chkExclusExport", "Excludere aplicare la EXPORT", "EXCLUSEXPORT", 12, 124, 260);
    chkExclusAccize = CardCheck(this, det, DSTaxe1, "chkExclusAccize", "Excludere accize din baza de impozitare",
                                "EXCLUSACCIZE", 12, 148, 260);
    PFacturabil = Panou(this, det, "PFacturabil", 12, 240, 300, 80);
    chkFacturabil = CardCheck(this, PFacturabil, DSTaxe1, "chkFacturabil", "Facturabil", "FACTURABIL", 4, 4, 260);
    chkAchiz = CardCheck(this, PFacturabil, DSTaxe1, "chkAchiz", "la achizitie", "JACHIZ", 4, 28, 260);
    chkVanz = CardCheck(this, PFacturabil, DSTaxe1, "chkVanz", "la vanzare", "JVANZ", 4, 52, 260);
    PStopaj = Panou(this, det, "PStopaj", 12, 330, 300, 30);
    chkStopaj = CardCheck(this, PStopaj, DSTaxe1, "chkStopaj", "Stopaj la sursa", "STOPAJ", 4, 4, 260);
    PServiciu = Panou(this, det, "PServiciu", 330, 240, 310, 64);
    // One lookup serves both service fields below, the billing one and the cash register one.
    DCServicii = new TCardLookup<TArticoleDB>(
        this, "DCServicii", ArticoleDB, &TArticoleDB::Make, Conexiune,
        [](TArticoleDB *x) { return x->ViewMicServicii; }, FindEditFormClass("TFrmArticol"));
    edServiciu = CardLookupButton(this, PServiciu, DSTaxe1, "edServiciu", "Serviciu pt. facturare", "CODSERVFACT",
                                  DCServicii, "CODOBIECT", "DENOBIECT", 0, 4, 300);
    edServMonetar = CardLookupButton(this, PServiciu, DSTaxe1, "edServMonetar", "Serviciu pt. monetare",
                                     "SERVICIUMONETAR", DCServicii, "CODOBIECT", "DENOBIECT", 0, 32, 300);
    PConturi = Panou(this, det, "PConturi", 330, 310, 310, 60);
    DCCont = new TCardLookup<TDBNCont>(
        this, "DCCont", DBNCont, &TDBNCont::Make, Conexiune, [](TDBNCont *x) { return x->ViewMic; },
        FindEditFormClass("TFrmNCont"));
    // Runs once the account lookup has connected. ConturiView stays null until then, and the
    // ContActiv callback set in DoShow depends on it.
    DCCont->DupaConectare = [this](TDataSet *d)
    {
        ValidareCont = std::make_unique<TValidareCont>(d);
        ConturiView = d;
    };
    edCont = CardLookupButton(this, PConturi, DSTaxe1, "edCont", "Inregistrat pe contul", "CODCONT", DCCont, "CODCONT",
                              "SIMBOL", 0, 4, 300);
    edContChelt = CardLookupButton(this, PConturi, DSTaxe1, "edContChelt", "Cont de c&heltuieli", "CODCONTCHELT",
                                   DCCont, "CODCONT", "SIMBOL", 0, 32, 300);
    PBaze = Panou(this, det, "PBaze", 330, 380, 310, 60);
    edBazaMin = CardEdit(this, PBaze, DSTaxe1, "edBazaMin", "Baza de calcul minima", "BAZAMIN", 0, 4, 150, 155);
    edBazaMax = CardEdit(this, PBaze, DSTaxe1, "edBazaMax", "Baza de calcul maxima", "BAZAMAX", 0, 32, 150, 155);
    PDiminuare = Panou(this, det, "PDiminuare", 330, 450, 310, 30);
    edDiminuare = CardEdit(this, PDiminuare, DSTaxe1, "edDiminuare", "%diminuare", "PROCDIMINUAREB", 0, 4, 150, 155);
    // The same number means different things in the three lists: 3 is a percentage of the sales
    // margin here, but a fixed sum per unit in the other two.
    rgGeneral = Lista(this, det, DSTaxe1, "rgGeneral",
                      {"Pret vanzare x % / (100 + %)", "Pret vanzare x % / 100", "Adaos vanzare x % / (100 + %)",
                       "Adaos vanzare x  % / 100", "Pret achizitie  x % / (100 + %)", "Pret achizitie  x % / 100 ",
                       "Suma fixa pe UM "});
    rgStopaj = Lista(this, det, DSTaxe1, "rgStopaj",
                     {"Pret achizitie  x % / (100 + %)", "Pret achizitie  x % / 100 ", "Suma fixa pe UM "});
    rgFacturabil = Lista(this, det, DSTaxe1, "rgFacturabil",
                         {"Pret  x % / (100 + %)", "Pret  x % / 100", "Suma fixa pe UM ", "Suma fixa pe 1 KG ",
                          "Suma fixa pe 1 CM3 ", "% special contract achizitie"});

    for (TQlvDBActiveCheckBox *c : {chkCentralizat, chkFacturabil, chkAchiz, chkVanz, chkStopaj})
    {
        // The box also reports changes when its value is merely displayed, so the layout is
        // refreshed from here only while the tax itself is being edited.
        c->OnClick = [this](TObject *)
        {
            if (InEditare())
                SetControls(true);
        };
        // a press on the box: the click that follows is the user's (keys and navigation are not)
        c->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int, int) { ClickAdevarat = true; };
    }
    chkTipCont->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int, int) { ClickAdevarat = true; };
    // Ticking "any accounting type" with the mouse contradicts a chosen type, so the type is
    // cleared, the description posted at once and the lookup disabled. In the other cases the
    // lookup is just enabled.
    chkTipCont->OnClick = [this](TObject *)
    {
        if (!InEditare() || !DBTaxe)
            return;
        TDataSet *d = DBTaxe->Taxe1;
        if (chkTipCont->Checked() && ClickAdevarat)
        {
            // Must come before Clear, since a field can be changed only while its data set is in
            // edit or insert state.
            TryToEdit(d);
            d->Fields(TDBTaxe::cTipContabil)->Clear();
            d->Post();
            edTipCont->SetEnabled(false);
        }
        else
            edTipCont->SetEnabled(true);
    };
    // another tax shown: its intervals anew, the list hidden
    OnRecordChanged = [this](TObject *)
    {
        if (!FInchis)
            Lunar->RecordNou();
    };
    // A null field means the whole record changed, for instance after moving to another month.
    // Otherwise only LACEAPLIC matters, as it decides whether the reduction panel shows.
    DSTaxe1->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f || f->FieldName().compare("LACEAPLIC", Qt::CaseInsensitive) == 0)
            DSTaxe1DataChange();
    };
}

TFrmNTaxe::~TFrmNTaxe()
{
    // Set before anything is torn down, because the handlers still fire while controls are unbound
    // and test this flag to do nothing.
    FInchis = true;
    OnRecordChanged = nullptr;
    // The callback captures this form, so it must not stay in DBTaxe after the form is gone.
    if (DBTaxe)
        DBTaxe->ContActiv = nullptr;
}

// Key 114 is F3. The key is not consumed, so the base form still receives it after the intervals
// are toggled.
void TFrmNTaxe::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Key == 114)
        Lunar->ArataAscundeInterval();
    TQlvDBEditForm::KeyDown(Key, Shift);
}

// Looks at the state of the tax table, not of the monthly descriptions, and is false while the
// form closes.
bool TFrmNTaxe::InEditare() const
{
    if (FInchis)
        return false;
    TDataSet *t = DBTaxe ? DBTaxe->TaxeTable : nullptr;
    return t && t->Active() && (t->State() == dsEdit || t->State() == dsInsert);
}

// The descriptions are bound before InitPanels and SetControls, which work on them. The data set
// is assigned again here, which also covers a DBTaxe that did not exist when the form was
// constructed.
void TFrmNTaxe::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (DBTaxe)
    {
        DSTaxe1->SetDataSet(DBTaxe->Taxe1);
        Lunar->Leaga(DBTaxe->Taxe1);
        // a new month copies an account only while the account view shows it active
        DBTaxe->ContActiv = [this](int64_t Cont)
        {
            // Connecting first lets DupaConectare fill ConturiView, which is read on the next
            // line.
            DCCont->Conecteaza();
            TDataSet *v = ConturiView;
            TField *activ = v && v->Active() ? v->FindField("Activ") : nullptr;
            // With no open account view, or a view without the "Activ" field, DBTaxe answers
            // instead.
            if (!activ)
                return DBTaxe->ContActivInNomenclator(Cont);
            // Locate moves the view to the account, so activ then reads that row. If the account
            // is not found, the result is false and the flag of an unrelated row is never read.
            return v->Locate("CODCONT", Variant(static_cast<long long>(Cont)), {}) && activ->AsInteger() > 0;
        };
    }
    Lunar->InitPanels();
    // Passing false sets the layout without changing any stored flag.
    SetControls(false);
    if (edDen->CanFocus())
        edDen->SetFocus();
}

void TFrmNTaxe::DSTaxe1DataChange()
{
    if (FInchis)
        return;
    TDataSet *d = DBTaxe ? DBTaxe->Taxe1 : nullptr;
    // The list must be checked along with the value: 6 is the special contract percentage in the
    // billed list, but a purchase price percentage in the general one.
    PDiminuare->SetVisible(rgFacturabil->Visible() && Val(d, TDBTaxe::cLaCeAplic) == 6);
}

// Chooses one of three layouts: billed, withheld at source or general. The billed flag is tested
// first, so it wins if both flags are 1. Flags are reset only when ModiVal is true and a mouse
// press came before, so showing a record does not alter it.
void TFrmNTaxe::SetControls(bool ModiVal)
{
    TDataSet *d = DBTaxe ? DBTaxe->Taxe1 : nullptr;
    if (FInchis || !d || !d->Active() || !MainSource() || !MainSource()->DataSet())
        return;
    edTipCont->SetEnabled(Val(d, TDBTaxe::cOricareTip) != 1);
    // Resets the given columns to 0 in the current description without posting, so the change
    // stays pending in the edit.
    auto zero = [&](std::initializer_list<int> cols)
    {
        TryToEdit(d);
        for (int c : cols)
            d->Fields(c)->SetAsInteger(0);
    };
    if (Val(d, TDBTaxe::cFacturabil) == 1)
    {
        rgFacturabil->SetVisible(true);
        rgGeneral->SetVisible(false);
        rgStopaj->SetVisible(false);
        PDiminuare->SetVisible(Val(d, TDBTaxe::cLaCeAplic) == 6);
        PFacturabil->SetVisible(true);
        PServiciu->SetVisible(true);
        PStopaj->SetVisible(false);
        PConturi->SetVisible(false);
        chkExclusExport->SetVisible(false);
        chkExclusAccize->SetVisible(false);
        // The calculation base limits are offered only for a billed tax that applies on purchase.
        PBaze->SetVisible(Val(d, TDBTaxe::cJAchiz) == 1);
        if (ModiVal && ClickAdevarat)
            zero({TDBTaxe::cStopaj, TDBTaxe::cExclusExport, TDBTaxe::cExclusAccize});
    }
    else
    {
        PBaze->SetVisible(false);
        PFacturabil->SetVisible(false);
        PDiminuare->SetVisible(false);
        PServiciu->SetVisible(false);
        PStopaj->SetVisible(true);
        PConturi->SetVisible(true);
        if (Val(d, TDBTaxe::cStopaj) == 1)
        {
            // A withheld tax keeps its recording account, on the same panel, but has no expense
            // account.
            edContChelt->SetVisible(false);
            rgStopaj->SetVisible(true);
            rgGeneral->SetVisible(false);
            rgFacturabil->SetVisible(false);
            chkExclusExport->SetVisible(false);
            chkExclusAccize->SetVisible(false);
            if (ModiVal && ClickAdevarat)
                zero({TDBTaxe::cFacturabil, TDBTaxe::cExclusExport, TDBTaxe::cExclusAccize});
        }
        else
        {
            // Hidden a few lines above for the withheld case and shown again here: a general tax
            // displays both the billed and the withholding boxes, so the user can switch to
            // either.
            PFacturabil->SetVisible(true);
            edContChelt->SetVisible(true);
            rgGeneral->SetVisible(true);
            rgStopaj->SetVisible(false);
            rgFacturabil->SetVisible(false);
            chkExclusExport->SetVisible(true);
            chkExclusAccize->SetVisible(true);
        }
    }
    // One press counts for one refresh. If the flag stayed set, a later change by keyboard or
    // navigation would be taken for a mouse click and could reset flags.
    ClickAdevarat = false;
}
