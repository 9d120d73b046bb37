// The equivalence group card.
#include "nomenclatures/GrEchivFrm.h"

#include "nomenclatures/NGrEchivDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the card of one equivalence group in code and turns chosen articles into members of the
// group. The header edits bind to MainSource at construction, while the grid takes
// GrEchivDB->NECHIV in DoShow. Adauga prepares the article source through LegaCautare, opens the
// search, and a chosen row travels through OnSelectArt to GrEchivDB->AdaugaObiect. The form keeps
// no member rows of its own, so adding, removing and marking the generic member all go through
// GrEchivDB, which is tested for null first.
TQlvDBActiveEdit *Camp(TFrmGrEchiv *f, const char *Name, const char *Caption, const char *Field, int L, int T, int W)
{
    auto *l = new TLabel(f);
    // Copy drops the two-letter prefix, so edCod gets a label named LCod.
    l->SetName(String("L") + Copy(Name, 3));
    l->SetParent(f);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, 80, 16);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(f);
    e->SetBounds(L + 84, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}

// The name of an article's main unit.
String DenUM(int64_t CodUM)
{
    // An unknown unit code gives no row and so an empty name, not an error.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT DEN_UM FROM <OWNER>.NUM WHERE CODUM = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodUM);
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

// A column the dataset lacks reads as empty text, so article views with fewer columns still work.
String Valoare(TDataSet *d, const char *Field)
{
    TField *f = d->FindField(Field);
    return f ? f->AsString() : String();
}
} // namespace

TFrmGrEchiv::TFrmGrEchiv(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmGrEchiv");
    SetCaption("Grupa de echivalente");
    // LGridEchiv is still null here, so a resize raised by these bounds relies on the null test in
    // Resize.
    SetBounds(80, 60, 820, 480);
    auto *pNav = new TPanel(this);
    pNav->SetName("PNav");
    pNav->SetParent(this);
    pNav->SetAlign(alTop);
    pNav->SetHeight(64);
    pNav->SetCaption(String());
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("nvGrEchiv");
    Nav->SetParent(pNav);
    Nav->SetBounds(4, 2, 420, 58);
    Nav->SetDataSource(MainSource());
    edCod = Camp(this, "edCod", "Cod e&xtern", "COD", 16, 102, 140);
    edDenumire = Camp(this, "edDenumire", "&Denumire", "DENUMIRE", 260, 102, 300);
    edInd = Camp(this, "edInd", "Index grupa", "IND", 660, 102, 50);
    DSEchiv = new TDataSource(this);
    LGridEchiv = new TQlvDBGrid(this);
    LGridEchiv->SetName("LGridEchiv");
    LGridEchiv->SetParent(this);
    LGridEchiv->SetBounds(16, 136, 740, 320);
    LGridEchiv->SetDataSource(DSEchiv);
    struct Col
    {
        const char *Field, *Title;
        int Width;
        bool ReadOnly;
    };
    // The order of this list matters, because the button column is picked by position below.
    // PARITATE is the only column the user can type in.
    for (const Col &c :
         {Col{"INDEXLOCAL", "Nr", 30, true}, Col{"DENOBIECTECHIV", "Articole din grupa curenta de echivalenta", 250, true},
          Col{"DEN_UM", "UM", 50, true}, Col{"PARITATE", "Paritate", 70, false}, Col{"GENERIC", "Generic", 60, true},
          Col{"CODEXTERN", "Cod Extern", 80, true}, Col{"CODINTERN", "Cod Intern", 80, true},
          Col{"CODCATALOG", "Cod catalog", 80, true}})
    {
        TColumn *k = LGridEchiv->Columns()->Add();
        k->SetFieldName(c.Field);
        k->Title()->SetCaption(c.Title);
        k->SetWidth(c.Width);
        k->SetReadOnly(c.ReadOnly);
    }
    // Position 4, counted from zero, is GENERIC. It is read-only, so its button is the way to
    // change it; moving a column before it would put the button elsewhere.
    LGridEchiv->Columns()->Items(4)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    LGridEchiv->OnEditButtonClick = [](TObject *)
    {
        if (GrEchivDB)
            GrEchivDB->FaGeneric();
    };
    bAdd = new TQlvGlassButton(this);
    bAdd->SetName("bAdd");
    bAdd->SetParent(this);
    bAdd->SetCaption("+");
    bAdd->SetBounds(764, 136, 40, 28);
    bAdd->OnClick = [this](TObject *) { Adauga(); };
    bDel = new TQlvGlassButton(this);
    bDel->SetName("bDel");
    bDel->SetParent(this);
    bDel->SetCaption("-");
    bDel->SetBounds(764, 170, 40, 28);
    bDel->OnClick = [this](TObject *) { Sterge(); };
}

TFrmGrEchiv::~TFrmGrEchiv()
{
    // DSArt exists only after a first search, so a card closed without one has nothing to release.
    if (DSArt)
    {
        DSArt->ReleaseDataConnection();
    }
}

void TFrmGrEchiv::DoShow()
{
    TQlvDBEditForm::DoShow();
    // Bound at each show, since the module may not exist yet when the form is built. The dataset
    // is attached before InitConfig runs on the grid.
    if (GrEchivDB)
        DSEchiv->SetDataSet(GrEchivDB->NECHIV);
    LGridEchiv->InitConfig(Name(), "0", "?");
}

void TFrmGrEchiv::Resize()
{
    TQlvDBEditForm::Resize();
    // the columns share the grid's width
    if (!LGridEchiv)
        return;
    // The sum is taken before any width changes, because every new width is a share of the old
    // total.
    int total = 0;
    for (int i = 0; i < LGridEchiv->Columns()->Count(); ++i)
        total += LGridEchiv->Columns()->Items(i)->Width();
    const int liber = LGridEchiv->ClientWidth() - 30;
    // A zero total would divide by zero, and a window too narrow would give widths of zero or
    // less.
    if (total <= 0 || liber <= 0)
        return;
    for (int i = 0; i < LGridEchiv->Columns()->Count(); ++i)
    {
        TColumn *c = LGridEchiv->Columns()->Items(i);
        // Multiplying before dividing keeps the proportion in integers: with a total of 700 and
        // 1050 free, 250 becomes 375. Division drops fractions, so the sum can end slightly short.
        c->SetWidth(c->Width() * liber / total);
    }
}

void TFrmGrEchiv::LegaCautare()
{
    // The source is built once and reused by later searches.
    if (DSArt)
        return;
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    ProiectSecDB->ViewMicArtObjSimplu->UseSelectAll = true;
    DSArt = new TQlvDBDataConnection(this);
    DSArt->SetDataSet(ProiectSecDB->ViewMicArtObjSimplu->GetView(0));
}

// Returns what AdaugaObiect answers, or false without a module or row. CodObiect and UM are read
// by FieldByName and must be in the row, while the texts may be missing. The unit's name costs one
// query per choice.
bool TFrmGrEchiv::OnSelectArt(TDataSet *Rand)
{
    if (!GrEchivDB || !Rand)
        return false;
    return GrEchivDB->AdaugaObiect(Rand->FieldByName("CodObiect")->AsLargeInt(), Valoare(Rand, "Denumire"),
                                   DenUM(Rand->FieldByName("UM")->AsLargeInt()),
                                   Valoare(Rand, "CodExtern"), Valoare(Rand, "CodIntern"), Valoare(Rand, "CodExternArt"));
}

void TFrmGrEchiv::Adauga()
{
    LegaCautare();
    TQlvDBDataViewProps *p = DSArt ? DSArt->Props() : nullptr;
    if (!p || !GrEchivDB)
        return;
    // each choice adds one member; the search stays open
    p->OnChoose = [this](QChar &, TDataSet *d, bool &ok)
    {
        OnSelectArt(d);
        // Set whatever OnSelectArt returned, so a refused article leaves the search open just like
        // an added one.
        ok = false;
    };
    p->CreateSearch();
    // Character 13 is Enter; it needs a variable of its own to be passed to ShowSearch.
    QChar k(13);
    TDataSet *m = GrEchivDB->NECHIV;
    // An empty group has no current member to read a code from, so 0 is passed instead.
    p->ShowSearch(k, bAdd, -1, m->IsEmpty() ? 0 : m->FieldByName("CODOBIECT")->AsLargeInt(), 0);
}

void TFrmGrEchiv::Sterge()
{
    if (GrEchivDB)
        GrEchivDB->StergeMembru();
}
