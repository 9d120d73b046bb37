// The unit relation dialog.
#include "nomenclatures/FrmRelatieUMDimensiuni.h"

#include "nomenclatures/CRelatieUM.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

// Runs a modal dialog that converts a quantity between the main and the specific unit of an
// object, using up to three dimensions. A single row appended to the memory table Manevra holds
// the quantities and dimensions, and the edits are bound to it through DSNIRStoc. A change in that
// row reaches DSNIRStocDataChange, which recomputes the opposite quantity. The DimTbl lists hold
// the accepted dimension values, and Sincronizare and DimAfterScroll keep them in step with the
// row. Skip mutes the recalculation while results are written, and SkipChange mutes the matching
// between row and lists. FormShow loads the data and FormClose hands it back after OK.
TFrmRelatieUMSpec *FrmRelatieUMSpec = nullptr;

// Pregateste can adjust the form before it is shown, while OnInit runs later, inside FormShow.
// When Ruleaza is given it replaces ShowModal and its result is returned as it is.
bool ArataRelatieUMSpec(int64_t CodObiect, const String &Denumire, TNotifyEvent OnInit, TNotifyEvent OnSave,
                        const std::function<void(TFrmRelatieUMSpec *)> &Pregateste,
                        const std::function<bool(TFrmRelatieUMSpec *)> &Ruleaza)
{
    std::unique_ptr<TFrmRelatieUMSpec> d(new TFrmRelatieUMSpec(nullptr));
    FrmRelatieUMSpec = d.get();
    // Declared after the form pointer, so it is destroyed first: the global is cleared and pending
    // messages are processed while the form still exists.
    struct Garda
    {
        ~Garda()
        {
            FrmRelatieUMSpec = nullptr;
            if (Application)
                Application->ProcessMessages();
        }
    } garda;
    d->FOnInitData = std::move(OnInit);
    d->FOnSaveData = std::move(OnSave);
    d->CodObiect = CodObiect;
    if (!Denumire.isEmpty())
        d->PDen->SetCaption(Denumire);
    if (Pregateste)
        Pregateste(d.get());
    return Ruleaza ? Ruleaza(d.get()) : d->ShowModal() == mrOk;
}

namespace
{
constexpr int LatimeForm = 380;
constexpr int InaltimeCantitate = 32;
constexpr int InaltimeDimensiune = 112;
constexpr int InaltimeDimensiuneFaraValori = 30;
constexpr TColor CuloareReadOnly = TColor(8170437);
const char *const FormatCamp = "0.00###";

// A dimension in a filter: "0.0#####" with the point whatever the program's format.
String DimFiltru(double D)
{
    // Under a format with a decimal comma 12.5 comes out as "12,5" and is turned into "12.5"; a
    // whole 2 gives "2.0". Values are cut to six decimals, so finer differences are lost in a
    // filter.
    return FormatFloat("0.0#####", D).replace(',', '.');
}

Variant V(double d) { return Variant(d); }

// Keeps a guard flag set for a scope and puts back the value it had.
struct Garda
{
    Garda(bool &f) : flag(f), vechi(f) { flag = true; }
    ~Garda() { flag = vechi; }
    bool &flag;
    // Guards nest, as when GetRestrictii runs inside the one in FormShow. Restoring the old value
    // instead of false keeps the outer guard in force after the inner one ends.
    bool vechi;
};

// FindKey searches by the active index, so the caller has to give the values in the order of that
// index.
bool ProduceValoare(TMemTable *t, const std::vector<Variant> &cheie)
{
    return !t->IsEmpty() && t->FindKey(cheie);
}
} // namespace

TFrmRelatieUMSpec::TFrmRelatieUMSpec(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmRelatieUMSpec");
    SetCaption("Relatie UM");
    SetKeyPreview(true);
    SetPosition(poMainFormCenter);
    SetClientWidth(LatimeForm);

    Manevra = std::make_unique<TMemTable>(nullptr);
    Manevra->SetName("Manevra");
    for (const char *f : {"Cant", "CantUM1", "D1", "D2", "D3", "Par"})
        Manevra->FieldDefs().Add(f, ftFMTBcd);
    Manevra->FieldDefs().Add("RelatieUM1", ftInteger);
    Manevra->CreateDataSet();
    // The first five fields are Cant, CantUM1 and D1 to D3, in the order they were added above;
    // inserting a field before them would shift the format to the wrong ones.
    for (int i = 0; i < 5; ++i)
        Manevra->Fields(i)->SetDisplayFormat(FormatCamp);
    // Works on the Manevra table, so it is created after it and released before it.
    UMSpecObj = std::make_unique<TRelatieUMSpecObj>(Manevra.get(), "Cant", "CantUM1");

    // Each list carries all three dimensions but is sorted by its own one first. FindKey and
    // FindNearest can then start from that dimension, followed by the ones before it.
    const char *const indexuri[3][2] = {{"D123", "D1;D2;D3"}, {"D213", "D2;D1;D3"}, {"D312", "D3;D1;D2"}};
    for (int i = 0; i < 3; ++i)
    {
        DimTbl[i] = std::make_unique<TMemTable>(nullptr);
        for (const char *f : {"D1", "D2", "D3"})
            DimTbl[i]->FieldDefs().Add(f, ftFMTBcd);
        DimTbl[i]->CreateDataSet();
        for (int j = 0; j < 3; ++j)
            DimTbl[i]->Fields(j)->SetDisplayFormat(FormatCamp);
        DimTbl[i]->IndexDefs().Add(indexuri[i][0], indexuri[i][1]);
        DimTbl[i]->SetIndexName(indexuri[i][0]);
    }

    DSNIRStoc = new TQlvDBDataSource(this);
    DSNIRStoc->SetName("DSNIRStoc");
    DSNIRStoc->SetOnDataChange([this](TObject *, TField *f) { DSNIRStocDataChange(f); });

    PButoane = new TPanel(this);
    PButoane->SetName("PButoane");
    PButoane->SetParent(this);
    PButoane->SetAlign(alBottom);
    PButoane->SetHeight(44);
    PButoane->SetCaption(String());
    BOK = new TQlvGlassButton(this);
    BOK->SetName("BOK");
    BOK->SetParent(PButoane);
    BOK->SetCaption("OK");
    BOK->SetBounds(LatimeForm - 200, 6, 90, 32);
    BOK->SetModalResult(mrOk);
    BIesire = new TQlvGlassButton(this);
    BIesire->SetName("BIesire");
    BIesire->SetParent(PButoane);
    BIesire->SetCaption("Iesire");
    BIesire->SetBounds(LatimeForm - 100, 6, 90, 32);
    BIesire->SetModalResult(mrCancel);

    PDen = new TPanel(this);
    PDen->SetName("PDen");
    PDen->SetParent(this);
    PDen->SetAlign(alTop);
    PDen->SetHeight(26);
    PDen->SetCaption(String());
    // Each quantity has two panels, one above and one below the dimensions. FormShow hides one of
    // each pair, so that the starting quantity is on top and the computed one at the bottom.
    P0 = PanelCantitate("P0", "Cantitate UM principala", "ECant0", "Cant", ECant0, "LUMx", LUMx);
    P1 = PanelCantitate("P1", "Cant. UM specifica", "eCantS", "CantUM1", eCantS, "LUM1", LUM1);
    p2 = PanelDimensiune(1, eD1, g1, DS1);
    p3 = PanelDimensiune(2, eD2, g2, DS2);
    p4 = PanelDimensiune(3, eD3, g3, DS3);
    P5 = PanelCantitate("P5", "Cant. UM specifica", "eCantS1", "CantUM1", eCantS1, "LUM1X", LUM1X);
    P6 = PanelCantitate("P6", "Cantitate UM principala", "ECant1", "Cant", ECant1, "lUM", lUM);
    // Name panel, button panel, four quantity panels and three dimension panels: 26 + 44 + 4 * 32
    // + 3 * 112 = 534, plus the title bar. FormShow takes off the height of whatever it hides.
    int h = 26 + 44 + 4 * InaltimeCantitate + 3 * InaltimeDimensiune;
    if (TitleBar())
        h += TitleBar()->Height();
    SetClientHeight(h);
    StivuiestePanouri();
    for (TPanel *p : {P0, P1, p2, p3, p4, P5, P6})
        p->OnDblClick = [this](TObject *) { SetModalResult(mrOk); };

    // With key preview on, Enter accepts the dialog from any of its controls.
    OnKeyDown = [this](TObject *, std::uint16_t &Key, TShiftState)
    {
        if (Key == VK_RETURN)
        {
            Key = 0;
            SetModalResult(mrOk);
        }
    };
    OnShow = [this](TObject *) { FormShow(); };
    OnClose = [this](TObject *, TCloseAction &) { FormClose(); };
    // With g_RelatieUMAutoConfirm set the dialog presses its own OK on activation, without waiting
    // for the user.
    OnActivate = [this](TObject *)
    {
        if (g_RelatieUMAutoConfirm)
            BOK->Click();
    };
}

TFrmRelatieUMSpec::~TFrmRelatieUMSpec()
{
    // The handlers write into Manevra and into the neighbouring list, so they are unhooked before
    // anything they use is taken down.
    for (auto &t : DimTbl)
        t->AfterScroll = nullptr;
    // the data sources and grids are freed after the tables: unbind them first
    for (TDataSource *ds : {DS1, DS2, DS3})
        ds->SetDataSet(nullptr);
    DSNIRStoc->SetDataSet(nullptr);
    for (auto &t : DimTbl)
        t.reset();
    UMSpecObj.reset();
    Manevra.reset();
    // Cleared only when it points to this form, so that another instance keeps its pointer.
    if (FrmRelatieUMSpec == this)
        FrmRelatieUMSpec = nullptr;
}

// Builds one quantity row: caption, edit bound to Field and a label for the unit name. Edit and
// Label are handed back through the references, and the form owns all the controls.
TPanel *TFrmRelatieUMSpec::PanelCantitate(const char *Name, const String &Caption, const char *EditName,
                                          const String &Field, TQlvDBActiveEdit *&Edit, const char *LabelName,
                                          TLabel *&Label)
{
    auto *p = new TPanel(this);
    p->SetName(Name);
    p->SetParent(this);
    p->SetAlign(alTop);
    p->SetHeight(InaltimeCantitate);
    p->SetCaption(String());
    auto *l = new TLabel(this);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(10, 8, 150, 16);
    Edit = new TQlvDBActiveEdit(this);
    Edit->SetName(EditName);
    Edit->SetParent(p);
    Edit->SetBounds(170, 5, 110, 22);
    Edit->SetDataSource(DSNIRStoc);
    Edit->SetDataField(Field);
    Label = new TLabel(this);
    Label->SetName(LabelName);
    Label->SetParent(p);
    Label->SetBounds(290, 8, 80, 16);
    return p;
}

// Builds the edit and the list of accepted values for dimension i. Panel names run one ahead, so
// D1 sits on p2. The list gets its data source here, but its table only in GetRestrictii.
TPanel *TFrmRelatieUMSpec::PanelDimensiune(int i, TQlvDBActiveEdit *&Edit, TQlvDBGrid *&Grid, TDataSource *&DS)
{
    const String n = IntToStr(int64_t(i));
    auto *p = new TPanel(this);
    p->SetName("p" + IntToStr(int64_t(i + 1)));
    p->SetParent(this);
    p->SetAlign(alTop);
    p->SetHeight(InaltimeDimensiune);
    p->SetCaption(String());
    auto *l = new TLabel(this);
    l->SetParent(p);
    l->SetCaption("Dimensiune D" + n);
    l->SetBounds(10, 8, 150, 16);
    Edit = new TQlvDBActiveEdit(this);
    Edit->SetName("eD" + n);
    Edit->SetParent(p);
    Edit->SetBounds(10, 28, 110, 22);
    Edit->SetDataSource(DSNIRStoc);
    Edit->SetDataField("D" + n);
    DS = new TDataSource(this);
    DS->SetName("DS" + n);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("g" + n);
    Grid->SetParent(p);
    Grid->SetBounds(170, 4, 200, InaltimeDimensiune - 8);
    Grid->SetDataSource(DS);
    // Rows are picked, not edited: moving the cursor is what sets the dimension, through
    // DimAfterScroll.
    Grid->SetReadOnly(true);
    TDBGridOptions o = Grid->Options();
    o.Include(dgRowSelect).Exclude(dgEditing);
    Grid->SetOptions(o);
    TColumn *c = Grid->Columns()->Add();
    c->SetFieldName("D" + n);
    c->Title()->SetCaption("Valori posibile");
    c->SetWidth(150);
    return p;
}

TField *TFrmRelatieUMSpec::Camp(const char *Nume) const
{
    return Manevra->FieldByName(Nume);
}

// Once DSNIRStoc is attached, a write here also fires DSNIRStocDataChange. Callers hold Skip or
// SkipChange when they do not want the full reaction.
void TFrmRelatieUMSpec::ScrieLinie(const char *Nume, double Valoare)
{
    TryToEdit(Manevra.get());
    Camp(Nume)->SetAsFloat(Valoare);
}

void TFrmRelatieUMSpec::Titlu()
{
    SetCaption(UMSpecObj->PuneDimensiuni(0, false, false));
}

// The height is taken off the form only for a panel that is still visible, so hiding one twice
// does not shrink the form twice.
void TFrmRelatieUMSpec::AscundePanou(TPanel *P)
{
    if (!P->Visible())
        return;
    const int h = P->Height();
    P->SetVisible(false);
    SetClientHeight(ClientHeight() - h);
}

void TFrmRelatieUMSpec::StivuiestePanouri()
{
    // top-aligned panels stack by their tops, under the title bar
    int sus = TitleBar() ? TitleBar()->Top() + TitleBar()->Height() : 0;
    for (TPanel *p : {PDen, P0, P1, p2, p3, p4, P5, P6})
    {
        p->SetTop(sus);
        sus += p->Height();
    }
}

void TFrmRelatieUMSpec::FormShow()
{
    StivuiestePanouri();
    Manevra->Append();
    if (FOnInitData)
        FOnInitData(this);
    // Attached only after FOnInitData has filled the row, so the initial values do not set off a
    // recalculation one field at a time.
    DSNIRStoc->SetDataSet(Manevra.get());

    {
        // Keeps DSNIRStocDataChange from matching dimensions against lists that are still being
        // filled.
        Garda g(SkipChange);
        const String art = IntToStr(GetArtOfObject(CodObiect));
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // AND binds tighter than OR, so this reads the rows valid for the whole article together
        // with the rows of this object.
        q.SetSQLText(" SELECT * FROM <OWNER>.NARTDIM where CodArticol=" + art +
                     " and COALESCE(CodObiect,0) = 0 or CodObiect = " + IntToStr(CodObiect));
        q.Open();
        // rows of the object win over rows of the whole article
        String filtru = "CodObiect = " + IntToStr(CodObiect);
        q.SetFilter(filtru);
        q.SetFiltered(true);
        if (q.IsEmpty())
        {
            filtru.clear();
            q.SetFiltered(false);
            q.SetFilter(String());
        }
        // The chosen filter goes along because GetRestrictii replaces the filter of the query with
        // its own and has to combine the two.
        GetRestrictii(&q, filtru);
    }

    TQlvDBGrid *grile[3] = {g1, g2, g3};
    TPanel *panouri[3] = {p2, p3, p4};
    for (int i = 0; i < 3; ++i)
        if (!AreValori[i])
        {
            grile[i]->SetVisible(false);
            // Without a list the panel shrinks from 112 to 30, and the form loses 82. This has to
            // come before the switch, since AscundePanou subtracts the height the panel has at
            // that moment.
            const int diferenta = panouri[i]->Height() - InaltimeDimensiuneFaraValori;
            panouri[i]->SetHeight(InaltimeDimensiuneFaraValori);
            SetClientHeight(ClientHeight() - diferenta);
        }
    // the smallest accepted D1 (and, with correlation, what follows from it)
    if (AreValori[0])
        DimTbl[0]->First();

    // Rel 1 to 6 start from the main quantity and show the specific one at the bottom, 7 to 12 the
    // other way round; within each group of three the number of dimensions rises from one to
    // three. Rel 8, for instance, leaves P1, p2, p3 and P6.
    switch (Rel)
    {
    case 0:
    case 13:
        for (TPanel *p : {P1, p2, p3, p4, P6})
            AscundePanou(p);
        break;
    case 1:
    case 4:
        for (TPanel *p : {P1, p3, p4, P6})
            AscundePanou(p);
        break;
    case 2:
    case 5:
        for (TPanel *p : {P1, p4, P6})
            AscundePanou(p);
        break;
    case 3:
    case 6:
        for (TPanel *p : {P1, P6})
            AscundePanou(p);
        break;
    case 7:
    case 10:
        for (TPanel *p : {P0, p3, p4, P5})
            AscundePanou(p);
        break;
    case 8:
    case 11:
        for (TPanel *p : {P0, p4, P5})
            AscundePanou(p);
        break;
    case 9:
    case 12:
        for (TPanel *p : {P0, P5})
            AscundePanou(p);
        break;
    default:
        break;
    }

    lUM->SetCaption(Den_UM);
    LUMx->SetCaption(Den_UM);
    LUM1->SetCaption(Den_UM1);
    LUM1X->SetCaption(Den_UM1);
    UMSpecObj->Rel = Camp("RelatieUM1")->AsInteger();
    UMSpecObj->DenUM = Den_UM;
    UMSpecObj->DenUM1 = Den_UM1;
    Titlu();

    for (TQlvDBGrid *g : grile)
        g->ExpandToGridWidth();
    if (D_uri_ReadOnly)
        for (TQlvDBActiveEdit *e : {eD1, eD2, eD3})
        {
            e->SetReadOnly(true);
            e->SetTabStop(false);
        }
    // These are the computed quantities at the bottom; changing them takes a separate permission.
    const bool poateModifica = AccesGranted("MODIFCANTUMREZULT");
    eCantS1->SetReadOnly(!poateModifica);
    ECant1->SetReadOnly(!poateModifica);
}

// Fills the three lists in one of two ways. Rows with Tip=1 are accepted combinations, so the
// choice in one list limits the next; without such rows each dimension has its own independent
// values.
void TFrmRelatieUMSpec::GetRestrictii(TDataSet *q, const String &F)
{
    q->SetFilter(F.isEmpty() ? String("Tip=1") : F + " and Tip=1");
    q->SetFiltered(true);
    Cumulat = !q->IsEmpty();
    if (Cumulat)
    {
        for (q->First(); !q->Eof(); q->Next())
        {
            // The dimensions are read by position, so they depend on the column order of NARTDIM.
            const double a = q->Fields(3)->AsFloat(), b = q->Fields(4)->AsFloat(), c = q->Fields(5)->AsFloat();
            // Each list gets the leading part of the combination. A row 10, 20, 30 gives (10, 0,
            // 0), (10, 20, 0) and (10, 20, 30); a further row 10, 20, 40 adds only to the third
            // list, because the shorter keys are already there.
            const double valori[3][3] = {{a, 0, 0}, {a, b, 0}, {a, b, c}};
            for (int i = 0; i < 3; ++i)
            {
                const double *v = valori[i];
                // the key in the table's index order
                const std::vector<Variant> cheie = i == 0   ? std::vector<Variant>{V(v[0]), V(v[1]), V(v[2])}
                                                   : i == 1 ? std::vector<Variant>{V(v[1]), V(v[0]), V(v[2])}
                                                            : std::vector<Variant>{V(v[2]), V(v[0]), V(v[1])};
                if (ProduceValoare(DimTbl[i].get(), cheie))
                    continue;
                DimTbl[i]->Append();
                for (int j = 0; j < 3; ++j)
                    DimTbl[i]->Fields(j)->SetAsFloat(v[j]);
                DimTbl[i]->Post();
            }
        }
    }
    else
    {
        // Back to the filter the caller chose, or to none when it is empty.
        q->SetFilter(F);
        q->SetFiltered(!F.isEmpty());
        for (q->First(); !q->Eof(); q->Next())
            for (int i = 0; i < 3; ++i)
            {
                const double v = q->Fields(3 + i)->AsFloat();
                // Zero means that the row says nothing about this dimension: 10, 0, 30 adds 10 to
                // the first list and 30 to the third. Repeated values are added once.
                if (v == 0 || ProduceValoare(DimTbl[i].get(), {V(v)}))
                    continue;
                DimTbl[i]->Append();
                DimTbl[i]->Fields(i)->SetAsFloat(v);
                DimTbl[i]->Post();
            }
    }
    for (int i = 0; i < 3; ++i)
        AreValori[i] = !DimTbl[i]->IsEmpty();
    DS1->SetDataSet(DimTbl[0].get());
    DS2->SetDataSet(DimTbl[1].get());
    DS3->SetDataSet(DimTbl[2].get());
    // Set before the scroll handlers are attached, so that positioning the lists does not count as
    // a choice by the user.
    Garda g(SkipChange);
    for (int i = 0; i < 3; ++i)
        DimTbl[i]->AfterScroll = [this, i](TDataSet *) { DimAfterScroll(i + 1); };
    if (!Cumulat)
    {
        for (int i = 1; i <= 3; ++i)
            Sincronizare(i);
    }
    else
    {
        // The wanted values are saved first, because moving the first list runs DimAfterScroll,
        // which can overwrite D2 and D3 in the row.
        const double kd1 = Camp("D1")->AsFloat(), kd2 = Camp("D2")->AsFloat(), kd3 = Camp("D3")->AsFloat();
        Sincronizare(1);
        DimTbl[1]->SetFilter("D1=" + DimFiltru(kd1));
        DimTbl[1]->SetFiltered(true);
        // Puts the wanted value back before the second list looks for it.
        ScrieLinie("D2", kd2);
        Sincronizare(2);
        // Uses the dimensions as they stand after matching: 10 and 20 give "D1=10.0 and D2=20.0".
        DimTbl[2]->SetFilter("D1=" + DimFiltru(Camp("D1")->AsFloat()) + " and D2=" + DimFiltru(Camp("D2")->AsFloat()));
        DimTbl[2]->SetFiltered(true);
        ScrieLinie("D3", kd3);
        Sincronizare(3);
    }
}

// Moves list i to the accepted value that fits the row and writes that value back into the row.
// With an empty list the dimension stays as typed.
void TFrmRelatieUMSpec::Sincronizare(int i)
{
    TMemTable *t = DimTbl[size_t(i - 1)].get();
    if (t->IsEmpty())
        return;
    // Without the guard the write at the end would come back through DSNIRStocDataChange and call
    // this method again.
    Garda g(SkipChange);
    const String camp = "D" + IntToStr(int64_t(i));
    // Read before the list moves. The search keys below follow the index of each list: its own
    // dimension first, then D1, then D2.
    const double linie = Camp(camp.toUtf8().constData())->AsFloat();
    if (!Cumulat || i == 1)
        t->FindNearest({V(linie)});
    else if (i == 2)
        t->FindNearest({V(linie), V(t->FieldByName("D1")->AsFloat())});
    else
        t->FindNearest({V(linie), V(t->FieldByName("D1")->AsFloat()), V(t->FieldByName("D2")->AsFloat())});
    // a dimension that is not accepted snaps to the nearest accepted one
    ScrieLinie(camp.toUtf8().constData(), t->FieldByName(camp)->AsFloat());
}

// Runs when the cursor of list i moves: copies the picked value into the row and, for
// combinations, narrows the following list.
void TFrmRelatieUMSpec::DimAfterScroll(int i)
{
    TMemTable *t = DimTbl[size_t(i - 1)].get();
    if (t->IsEmpty())
        return;
    const String camp = "D" + IntToStr(int64_t(i));
    const double ales = t->FieldByName(camp)->AsFloat();
    // Writing only a different value avoids a needless recalculation, and under SkipChange the row
    // leads and the list follows.
    if (!SkipChange && Camp(camp.toUtf8().constData())->AsFloat() != ales)
        ScrieLinie(camp.toUtf8().constData(), ales);
    // Independent lists do not limit each other, and the third has no successor.
    if (!Cumulat || i == 3)
        return;
    // the next list narrows to the picked values
    TMemTable *urm = DimTbl[size_t(i)].get();
    if (!urm->Active())
        return;
    // i counts from 1 and DimTbl from 0, so DimTbl[i] above is already the next list.
    const char *campUrm = i == 1 ? "D2" : "D3";
    urm->DisableControls();
    {
        // A scroll of the next list under this guard does not write its dimension from its own
        // handler, yet it still narrows the list after it. That is how a new D1 reaches D3.
        Garda g(SkipChange);
        if (i == 1)
            urm->SetFilter("D1=" + DimFiltru(ales));
        else
            urm->SetFilter("D1=" + DimFiltru(t->FieldByName("D1")->AsFloat()) + " and D2=" + DimFiltru(ales));
        // After picking D1 = 10 the second list shows only rows with D1 = 10. A D2 that is not
        // among them is replaced below, or set to 0 when no row is left.
        urm->SetFiltered(true);
        if (urm->IsEmpty())
            ScrieLinie(campUrm, 0);
        else
        {
            if (i == 1)
                urm->FindNearest({V(Camp("D2")->AsFloat()), V(ales)});
            else
                urm->FindNearest({V(Camp("D3")->AsFloat()), V(t->FieldByName("D1")->AsFloat()), V(ales)});
            ScrieLinie(campUrm, urm->FieldByName(campUrm)->AsFloat());
        }
    }
    urm->EnableControls();
}

// The coefficient is the product of the article's three parities: 2, 3 and 0.5 give 3. It stays 1
// without an object or when the article is not found.
void TFrmRelatieUMSpec::CoefArticol()
{
    Coef = 1;
    if (CodObiect == 0)
        return;
    TKConst *k = NVLKConst(nullptr);
    if (k && k->SetRecordNart(GetArtOfObject(CodObiect, k)))
    {
        TMemTable *a = k->GetNArt();
        Coef = a->FieldByName("ParitateD1")->AsFloat() * a->FieldByName("ParitateD2")->AsFloat() *
               a->FieldByName("ParitateD3")->AsFloat();
    }
}

// Derives the specific quantity from the main one, rounds it for Cod_UM1Sec and converts it back
// to see what the rounding changed.
void TFrmRelatieUMSpec::DinCantitate()
{
    Cant1 = QlvRoundZecimale(GetSpecificCantUM1(Cod_UM, 0, true, true, Rel, D1, D2, D3, Cant, Coef), Cod_UM1Sec, false,
                             nullptr);
    const double inapoi = GetSpecificCantUM(Cod_UM, 0, true, true, Rel, D1, D2, D3, Cant1, Coef);
    // Skip makes DSNIRStocDataChange ignore these writes; otherwise each quantity would set off
    // the computation of the other.
    Garda g(Skip);
    ScrieLinie("CantUM1", Cant1);
    TKConst *k = NVLKConst(nullptr);
    // With the constant at 1 the main quantity follows the rounded one. For a plain factor of 3
    // and two decimals, 10 gives 3.33, and the main quantity becomes 9.99.
    if (inapoi != Cant && k && k->GetConstObj("RotAutomCantUMS", true)->AsInteger() == 1)
        ScrieLinie("Cant", inapoi);
}

// The opposite direction: the specific quantity stays as entered, and the main one is written
// without rounding here.
void TFrmRelatieUMSpec::DinCantitateSpecifica()
{
    const double c = GetSpecificCantUM(Cod_UM, 0, true, true, Rel, D1, D2, D3, Cant1, Coef);
    Garda g(Skip);
    ScrieLinie("Cant", c);
}

// A negative main quantity locks the dimensions and the specific quantity, as RODim does. The
// bottom edit eCantS1 needs the permission as well.
void TFrmRelatieUMSpec::SeteazaReadOnly()
{
    const bool dimRO = RODim || Cant < 0 || D_uri_ReadOnly;
    for (TQlvDBActiveEdit *e : {eD1, eD2, eD3})
    {
        e->SetReadOnly(dimRO);
        e->SetTabStop(!dimRO);
    }
    const bool cantSRO = RODim || Cant < 0;
    eCantS->SetReadOnly(cantSRO);
    eCantS->SetTabStop(!cantSRO);
    eCantS1->SetReadOnly(cantSRO || !AccesGranted("MODIFCANTUMREZULT"));
    eCantS1->SetTabStop(!eCantS1->ReadOnly());
    const TColor editabil = TColor(MColors[idxEdit].Value);
    eCantS->SetColor(eCantS->ReadOnly() ? CuloareReadOnly : editabil);
    eCantS1->SetColor(eCantS1->ReadOnly() ? CuloareReadOnly : editabil);
}

void TFrmRelatieUMSpec::DSNIRStocDataChange(TField *Field)
{
    // A data change without a field concerns the whole record, such as attaching the table, and
    // gives nothing to recompute.
    if (!Field || Skip)
        return;
    // The conversions work on the members, not on the row, so they have to be refreshed after each
    // step that may have changed the row.
    auto citeste = [this]
    {
        Cant = Camp("Cant")->AsFloat();
        D1 = Camp("D1")->AsFloat();
        D2 = Camp("D2")->AsFloat();
        D3 = Camp("D3")->AsFloat();
        Cant1 = Camp("CantUM1")->AsFloat();
        Par = Camp("Par")->AsFloat();
    };
    citeste();
    CoefArticol();
    const String nume = Field->FieldName().toUpper();
    if (nume == "CANT")
    {
        if (Cant != 0)
        {
            DinCantitate();
            // DinCantitate may have rewritten the main quantity while Skip was set, and
            // SeteazaReadOnly looks at its sign.
            Cant = Camp("Cant")->AsFloat();
            SeteazaReadOnly();
        }
    }
    else if (nume == "CANTUM1")
    {
        if (Cant == 0 && Cant1 == 0)
            return;
        if (Cant1 != 0)
            DinCantitateSpecifica();
    }
    else if (nume == "D1" || nume == "D2" || nume == "D3")
    {
        if (!SkipChange)
        {
            // The digit in the field name selects the list: "D2" gives 2. The dimension may be
            // replaced by an accepted one, hence the second reading.
            Sincronizare(Copy(nume, 2).toInt());
            citeste();
        }
        if (Cant == 0 && Cant1 == 0)
            return;
        // A new dimension keeps the starting quantity and recomputes the other: with Rel 2 the
        // specific quantity changes, with Rel 8 the main one.
        if (Rel >= 1 && Rel <= 6 && Cant != 0)
            DinCantitate();
        else if (Rel >= 7 && Rel <= 12 && Cant1 != 0)
            DinCantitateSpecifica();
    }
    // Refreshes the caption after a change; the early returns above, with both quantities zero,
    // leave it as it was.
    Titlu();
}

// Closing by anything other than OK drops the row without calling FOnSaveData.
void TFrmRelatieUMSpec::FormClose()
{
    if (ModalResult() != mrOk)
        return;
    // The row is still pending from the Append in FormShow or from a later edit, so it is posted
    // before FOnSaveData gets the form.
    if (Manevra->State() == dsInsert || Manevra->State() == dsEdit)
        Manevra->Post();
    if (FOnSaveData)
        FOnSaveData(this);
    // dimensions outside those accepted only beep: the values were handed back already
    if (!DimensiuniValideObiect(CodObiect, Camp("D1")->AsFloat(), Camp("D2")->AsFloat(), Camp("D3")->AsFloat()))
        MessageBeep(MB_BEEP_DEFAULT);
}
