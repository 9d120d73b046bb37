// The compound-article selection form of the production lists.
#include "production/costing/listSelArtCompFrm.h"

#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "production/data/RetetaCampuri.h"

#include "documents/JurnDocs.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "lists/Lista.h"
#include "lists/QlvSaveRestore.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/SelectArtObj.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// A number of the scratch tables: one decimal at most, with a decimal point.
String Numar(double v)
{
    // Where the locale's decimal separator is a comma, 12.5 would print as "12,5" and become two
    // values inside the INSERT lists built by getObiecte; the replacement gives "12.5", and a
    // whole 3 stays "3".
    return StringReplace(FormatFloat("0.#", v), ",", ".", {rfReplaceAll});
}

int Bifa(const TCheckBox *c)
{
    return c->Checked() ? 1 : 0;
}

} // namespace

// The order matters: the table must be built before CreeazaFereastra, which hands it to the data
// source, and objGestStoc comes last because it wraps the list box created there. _ID and _VER are
// set by the caller afterwards, so everything that depends on the list waits for DoShow.
TFrmListArtComp::TFrmListArtComp(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmListArtComp");
    SetCaption("Selectie articole compuse");
    _Connection = Qlv32_MainSQLConnection;
    ds = std::make_unique<TMemTable>();
    const struct
    {
        const char *Camp;
        TFieldType Tip;
        int Marime;
    } campuri[] = {{"CodProdComp", ftInteger, 0}, {"CodObiect", ftInteger, 0}, {"Denumire", ftString, 250},
                   {"Den_um", ftString, 100},     {"Cant", ftFloat, 0},        {"Data", ftDate, 0},
                   {"Obs", ftString, 250},        {"Operat", ftInteger, 0},    {"Pret", ftFloat, 0},
                   {"Tip", ftInteger, 0}};
    for (const auto &c : campuri)
        ds->FieldDefs().Add(c.Camp, c.Tip, c.Marime);
    ds->CreateDataSet();
    ds->Open();
    // Rows sort by this one code column, which holds recipe codes and project codes alike; Tip
    // tells the two apart.
    ds->SetIndexFieldNames("CODPRODCOMP");
    ds->FieldByName("Cant")->SetDisplayFormat("#,##0.#####");
    ds->FieldByName("Pret")->SetDisplayFormat("#,##0.###");
    CreeazaFereastra();
    objGestStoc = std::make_unique<TSelListBoxObj>(lstSelGestStoc, CT_GEST(), true);
}

TFrmListArtComp::~TFrmListArtComp()
{
    // An exception must not leave a destructor, so a failure to save the states is only traced and
    // the closing goes on.
    try
    {
        TQlvSaveRestore().GetControlStatus(this, CheieStare());
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError("TFrmListArtComp: the controls' states");
    }
    // The data source belongs to the form as a component and is freed after the members, so it
    // would outlive the table; it is detached while both still exist.
    DSProdComp->SetDataSet(nullptr);
}

// Each list and version keeps its own states: list 148, version 2 gives "fisamag_148_2". DoShow
// and the destructor must build the same key, so _ID and _VER may not change while the form lives.
String TFrmListArtComp::CheieStare() const
{
    return "fisamag_" + IntToStr(_ID) + "_" + IntToStr(_VER);
}

// Builds the window in code. Controls are created with the form as owner and freed with it, so the
// raw pointers kept in the fields need no delete.
void TFrmListArtComp::CreeazaFereastra()
{
    SetClientSize(680, 520);
    SetPosition(poMainFormCenter);
    auto radio = [this](const char *Nume, int L, int T, int W, std::initializer_list<const char *> Itemi)
    {
        auto *r = new TRadioGroup(this);
        r->SetName(Nume);
        r->SetParent(this);
        r->SetBounds(L, T, W, 40);
        for (const char *i : Itemi)
            r->Items()->Add(i);
        r->SetColumns(int(Itemi.size()));
        r->SetItemIndex(0);
        return r;
    };
    // The position of an item is its meaning: bAddRetetaClick takes index 1 as projects and
    // anything else as recipes, and Scrie passes the index on to the database. These indexes start
    // at 0, while Tip in the rows uses 1 and 2.
    rgTip = radio("rgTip", 4, 4, 300, {"Reteta", "Proiect"});
    lbEvaluare = new TLabel(this);
    lbEvaluare->SetParent(this);
    lbEvaluare->SetCaption("Evaluare pret din :");
    lbEvaluare->SetBounds(320, 16, 110, 16);
    pEvaluare = new TPanel(this);
    pEvaluare->SetName("pEvaluare");
    pEvaluare->SetParent(this);
    pEvaluare->SetBounds(430, 4, 240, 44);
    pEvaluare->SetCaption(String());
    rgSursa = new TRadioGroup(this);
    rgSursa->SetName("rgSursa");
    rgSursa->SetParent(pEvaluare);
    rgSursa->SetBounds(0, 0, 240, 40);
    // Scrie sends the chosen index as a number, 0 for the stock and 1 for the suppliers' offers,
    // so the order of these two items must not change.
    rgSursa->Items()->Add("Stoc");
    rgSursa->Items()->Add("Oferte furnizori");
    rgSursa->SetColumns(2);
    rgSursa->SetItemIndex(0);
    struct TBifa
    {
        // A pointer to member lets one table row both describe a check box and say which field
        // receives it; the loop below stores the new control through it.
        TCheckBox *TFrmListArtComp::*Bifa;
        const char *Nume, *Titlu;
        int L, T;
        bool Vizibil;
    };
    const TBifa bife[] = {
        {&TFrmListArtComp::chkToateArt, "chkToateArt", " Toate Articolele", 4, 52, true},
        {&TFrmListArtComp::chkPreluare, "chkPreluare", "Preluare lot optim/pret din reteta/proiect", 150, 52, true},
        {&TFrmListArtComp::chkInactive, "chkInactive", "Inclusiv inactive", 450, 52, true},
        {&TFrmListArtComp::chkStoc, "chkStoc", "Preluare stoc ", 4, 330, false},
        {&TFrmListArtComp::chkGestStoc, "chkGestStoc", "Indiferent de gestiunea de &stoc", 150, 330, false},
        {&TFrmListArtComp::chkPMP, "chkPMP", "Prel.info.PMP", 450, 330, false}};
    for (const auto &b : bife)
    {
        auto *c = new TCheckBox(this);
        c->SetName(b.Nume);
        c->SetParent(this);
        c->SetCaption(b.Titlu);
        c->SetBounds(b.L, b.T, 290, 22);
        // Hiding a box does not switch it off: Scrie and ValidareDate read its tick whether or not
        // it can be seen.
        c->SetVisible(b.Vizibil);
        this->*b.Bifa = c;
    }
    chkToateArt->OnClick = [this](TObject *) { chkToateArtChange(); };
    chkStoc->OnClick = [this](TObject *) { chkStocChange(); };
    chkGestStoc->OnClick = [this](TObject *) { chkGestStocChange(); };
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(0, 78, 680, 250);
    Panel1->SetCaption(String());
    DSProdComp = new TDataSource(this);
    DSProdComp->SetDataSet(ds.get());
    grdArt = new TQlvDBGrid(this);
    grdArt->SetName("grdArt");
    grdArt->SetParent(Panel1);
    grdArt->SetBounds(40, 0, 640, 250);
    grdArt->SetDataSource(DSProdComp);
    const struct
    {
        const char *Camp, *Titlu;
        bool Citire;
    } coloane[] = {{"Denumire", "Articol compus", false},
                   {"Den_um", "UM", true},
                   {"Cant", "Cant.", false},
                   {"Data", "Data", true},
                   {"Obs", "Versiune", true},
                   {"Operat", "Operata", false},
                   {"Pret", "Pret ref", true},
                   {"Tip", "Tip", false}};
    for (const auto &c : coloane)
    {
        TColumn *col = grdArt->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetReadOnly(c.Citire);
        if (SameText(c.Camp, "Denumire"))
            col->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        if (SameText(c.Camp, "Tip"))
        {
            // The numbers are the values that AfterChooseReteta (1) and AfterChooseProiect (2)
            // store in Tip, and by which getObiecte splits the rows between its two tables.
            col->PickList()->Add("1==Reteta");
            col->PickList()->Add("2==Proiect");
        }
    }
    // Buttons made with mrNone leave the window open and act through their OnClick; mrOk and
    // mrCancel ask the modal form to close, which leads to CloseQuery.
    auto buton = [this](const char *Nume, const char *Titlu, TWinControl *Parinte, int L, int T, int W, TModalResult R)
    {
        auto *b = new TQlvNiceButton(this);
        b->SetName(Nume);
        b->SetParent(Parinte);
        b->SetCaption(Titlu);
        b->SetBounds(L, T, W, 30);
        b->SetModalResult(R);
        return b;
    };
    bAddReteta = buton("bAddReteta", "&+", Panel1, 4, 0, 32, mrNone);
    bDel = buton("bDel", "&-", Panel1, 4, 34, 32, mrNone);
    bAddReteta->OnClick = [this](TObject *) { bAddRetetaClick(); };
    bDel->OnClick = [this](TObject *) { bDelClick(); };
    PFiltreGestStoc = new TPanel(this);
    PFiltreGestStoc->SetName("PFiltreGestStoc");
    PFiltreGestStoc->SetParent(this);
    PFiltreGestStoc->SetBounds(0, 356, 680, 110);
    PFiltreGestStoc->SetCaption(String());
    PFiltreGestStoc->SetVisible(false);
    bAddGestStoc = buton("bAddGestStoc", "&+", PFiltreGestStoc, 4, 0, 32, mrNone);
    bDelGestStoc = buton("bDelGestStoc", "&-", PFiltreGestStoc, 4, 34, 32, mrNone);
    lstSelGestStoc = new TListBox(this);
    lstSelGestStoc->SetName("lstSelGestStoc");
    lstSelGestStoc->SetParent(PFiltreGestStoc);
    lstSelGestStoc->SetBounds(40, 0, 400, 106);
    bAddGestStoc->OnClick = [this](TObject *)
    {
        objGestStoc->ClearLoadedRecs();
        objGestStoc->GetListDlg(bAddGestStoc);
    };
    bDelGestStoc->OnClick = [this](TObject *)
    {
        const int i = lstSelGestStoc->ItemIndex();
        if (i < 0)
            return;
        objGestStoc->RemoveItem();
        // The selection stays at the same position, or moves to the new last item. With three
        // items, removing index 2 leaves two, and since 2 < 2 is false index 1 gets selected;
        // removing index 0 keeps 0. An emptied list selects nothing.
        const int n = lstSelGestStoc->Items()->Count();
        if (n > 0)
            lstSelGestStoc->SetItemIndex(i < n ? i : n - 1);
    };
    btOk = buton("btOk", "&Ok", this, 480, 470, 90, mrOk);
    btRenunt = buton("btRenunt", "&Renunt", this, 580, 470, 90, mrCancel);
}

void TFrmListArtComp::Eroare(const String &Msg)
{
    if (Mesaj)
        Mesaj(Msg);
    else
        MultiLangMsgDlg(Msg, "Atentie!", mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// The type can be changed only while the table is empty, so the search cannot switch between
// recipes and projects once rows were added. It has to be called again after rows are added or
// deleted.
void TFrmListArtComp::SeteazaRgTip()
{
    rgTip->SetEnabled(ds->IsEmpty());
}

// Goes through the direct children as well as the panel itself, so the buttons and the list carry
// the disabled state too; controls nested deeper are not visited.
void TFrmListArtComp::PanelSetEnabled(TPanel *Panel, bool Value)
{
    for (int i = 0; i < Panel->ControlCount(); ++i)
        Panel->Controls(i)->SetEnabled(Value);
    Panel->SetEnabled(Value);
}

// Works in layers: default choices first, then the layout of the list given by _ID, then the
// states saved by the destructor on top. The handlers that depend on a restored tick run only
// after that.
void TFrmListArtComp::DoShow()
{
    TQlvDBEditForm::DoShow();
    rgSursa->SetItemIndex(0);
    rgTip->SetItemIndex(0);
    // Where a list hides rgTip, the index set in its case settles what the user can add: projects
    // for 351, recipes for 357 and -1.
    switch (_ID)
    {
    case 148:
        chkStoc->SetVisible(true);
        break;
    case 268:
        lbEvaluare->SetVisible(false);
        pEvaluare->SetVisible(false);
        SetClientHeight(PFiltreGestStoc->Top() + PFiltreGestStoc->Height() + 30);
        break;
    case 281:
        rgTip->SetBounds(178, rgTip->Top(), 459, rgTip->Height());
        // This third type has index 2. bAddRetetaClick only tests for 1, so it searches recipes
        // here, while Scrie passes the 2 on to PKG_LIST_BASE_TEHPROD.
        rgTip->Items()->Add("Imbinare retete implicite");
        rgTip->SetColumns(3);
        rgTip->SetItemIndex(0);
        lbEvaluare->SetVisible(false);
        pEvaluare->SetVisible(false);
        SetClientHeight(btOk->Top() + btOk->Height() + 30);
        break;
    case 351:
        chkStoc->SetVisible(true);
        rgTip->SetItemIndex(1);
        rgTip->SetVisible(false);
        SetCaption("Selectie proiecte de productie");
        break;
    case 357:
        chkStoc->SetVisible(false);
        rgTip->SetItemIndex(0);
        rgTip->SetVisible(false);
        SetCaption("Selectie retete");
        pEvaluare->SetVisible(false);
        SetClientHeight(btOk->Top() + btOk->Height() + 30);
        break;
    case -1:
        for (TControl *c : std::initializer_list<TControl *>{chkStoc, chkGestStoc, PFiltreGestStoc, chkPreluare, rgTip,
                                                             lbEvaluare, rgSursa})
            c->SetVisible(false);
        chkToateArt->SetVisible(true);
        Panel1->SetTop(20);
        btOk->SetTop(238);
        btRenunt->SetTop(238);
        SetClientHeight(300);
        rgTip->SetItemIndex(0);
        // Only the name, the version and the "Operata" column stay visible here. Names are
        // compared in lower case, so each one added to the tests must be written in lower case.
        for (int i = 0; i < grdArt->Columns()->Count(); ++i)
        {
            TColumn *c = grdArt->Columns()->Items(i);
            const String f = c->FieldName().toLower();
            if (f == "den_um" || f == "cant" || f == "pret" || f == "data" || f == "tip")
                c->SetVisible(false);
            if (f == "denumire")
                c->SetReadOnly(true);
        }
        break;
    default:
        break;
    }
    // If restoring fails, the error is traced and the form opens with the choices and layout set
    // above.
    try
    {
        TQlvSaveRestore().SetControlStatus(this, CheieStare());
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError("TFrmListArtComp: the controls' states");
    }
    // The restored tick may not match the enabled state of the stores' panel, so the handler is
    // run by hand to bring them in line.
    if (chkGestStoc->Visible())
        chkGestStocChange();
    Activate();
}

void TFrmListArtComp::Activate()
{
    TQlvDBEditForm::Activate();
    // the list runs without its form: OK, through the usual checks, once the form is up
    if (_InvisibleMode && !FAutoOk)
    {
        // Activation can happen more than once, and DoShow also calls this method itself; the flag
        // lets the automatic OK be posted a single time. Posting, unlike a direct click, leaves it
        // in the queue until messages are next processed.
        FAutoOk = true;
        PostMessage(btOk->Handle(), BM_CLICK, 0, 0);
    }
}

// Adds rows through the recipes' or the projects' search, or through the Cauta hook when one is
// set. Each pick first passes OnChooseReteta or OnChooseProiect, which refuse duplicates, and is
// then copied by the matching AfterChoose method.
void TFrmListArtComp::bAddRetetaClick()
{
    // Makes the AfterChoose methods append a new row; with false they would overwrite the current
    // one.
    DoInsert = true;
    const bool proiecte = rgTip->ItemIndex() == 1;
    if (Cauta)
        Cauta(proiecte);
    else
    {
        TQlvDBDataViewInfo *info = nullptr;
        if (proiecte)
        {
            TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Qlv32_MainSQLConnection);
            info = ProiectDB->ViewMic;
            info->SetEditClass(FindEditFormClass("TFrmProiect"));
        }
        else
        {
            TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
            info = ProdCompDB->ViewMic;
            info->SetEditClass(FindEditFormClass("TFrmProdComp"));
        }
        TDataSet *v = info ? info->GetView(0) : nullptr;
        TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr;
        if (p)
        {
            p->OnChoose = [this, proiecte](QChar &, TDataSet *d, bool &poate)
            { poate = proiecte ? OnChooseProiect(d) : OnChooseReteta(d); };
            // The search is reopened after each pick, so several articles can be added in a row.
            // It receives the code of the last pick, -1 the first time, and the loop ends on any
            // result other than 1.
            int64_t ultim = -1;
            for (QChar k(13); p->ShowSearch(k, bAddReteta, -1, ultim, 0) == 1; k = QChar(13))
            {
                if (proiecte)
                    AfterChooseProiect(v);
                else
                    AfterChooseReteta(v);
                ultim = reteta::Cod(v, proiecte ? "CodProiect" : "CodProdComp");
            }
            // The handler captures this form, while the view comes from the module; left in place,
            // it could be called after the form is gone.
            p->OnChoose = nullptr;
        }
    }
    // Drops a row whose insert was begun but not posted, so that it does not count as chosen. The
    // type lock is worked out afterwards, on the final rows.
    if (ds->State() == dsInsert)
        ds->Cancel();
    SeteazaRgTip();
}

void TFrmListArtComp::bDelClick()
{
    if (!ds->IsEmpty())
        ds->Delete();
    // Deleting the last row frees the type choice again.
    SeteazaRgTip();
}

// Returns false, after a message, when the recipe is already in the table. Both code and Tip must
// match, because recipe 15 and project 15 share the CodProdComp column and are different rows. The
// scan moves the current row: to the duplicate when one is found, otherwise to the end.
bool TFrmListArtComp::OnChooseReteta(TDataSet *Reteta)
{
    const int64_t cod = reteta::Cod(Reteta, "CodProdComp");
    for (ds->First(); !ds->Eof(); ds->Next())
        if (reteta::Cod(ds.get(), "CodProdComp") == cod && reteta::Cod(ds.get(), "Tip") == 1)
        {
            Eroare("Reteta existenta !!!");
            return false;
        }
    return true;
}

// The project's code is looked for in CodProdComp, where AfterChooseProiect stores it, among rows
// with Tip 2 only.
bool TFrmListArtComp::OnChooseProiect(TDataSet *Proiect)
{
    const int64_t cod = reteta::Cod(Proiect, "CodProiect");
    for (ds->First(); !ds->Eof(); ds->Next())
        if (reteta::Cod(ds.get(), "CodProdComp") == cod && reteta::Cod(ds.get(), "Tip") == 2)
        {
            Eroare("Proiect existent");
            return false;
        }
    return true;
}

void TFrmListArtComp::AfterChooseReteta(TDataSet *Reteta)
{
    if (DoInsert)
        ds->Append();
    else
        ds->Edit();
    const int64_t obiect = reteta::Cod(Reteta, "CodObiect");
    ds->FieldByName("CodProdComp")->SetAsLargeInt(reteta::Cod(Reteta, "CodProdComp"));
    ds->FieldByName("CodObiect")->SetAsLargeInt(obiect);
    // These fields have the same name in the recipe and in the table. One that the source lacks is
    // skipped, which leaves it empty in a new row.
    for (const char *c : {"Den_um", "Data", "Obs", "Operat", "Cant"})
        if (TField *f = Reteta->FindField(c))
            ds->FieldByName(c)->SetValue(f->Value());
    ds->FieldByName("Denumire")->SetAsString(GetDenObiect(obiect));
    ds->FieldByName("Tip")->SetAsInteger(1);
    ds->FieldByName("Pret")->SetAsFloat(GetPretRef(obiect));
    ds->Post();
    // Quantity and price are asked for only after Post, when the row is complete, and not when
    // chkPreluare is ticked. List 357 and the negative id never ask.
    if (_ID > 0 && _ID != 357 && !chkPreluare->Checked())
        ArataPanouri();
}

// Fits a project into the columns made for recipes: its code goes to CodProdComp, DataProiect to
// Data and Versiune to Obs. Tip 2 is what later marks the row as a project.
void TFrmListArtComp::AfterChooseProiect(TDataSet *Proiect)
{
    if (DoInsert)
        ds->Append();
    else
        ds->Edit();
    const int64_t obiect = reteta::Cod(Proiect, "CodObiectProd");
    ds->FieldByName("CodProdComp")->SetAsLargeInt(reteta::Cod(Proiect, "CodProiect"));
    ds->FieldByName("CodObiect")->SetAsLargeInt(obiect);
    ds->FieldByName("Denumire")->SetAsString(GetDenObiect(obiect));
    if (TField *f = Proiect->FindField("Den_um"))
        ds->FieldByName("Den_um")->SetValue(f->Value());
    if (TField *f = Proiect->FindField("DataProiect"))
        ds->FieldByName("Data")->SetValue(f->Value());
    if (TField *f = Proiect->FindField("Versiune"))
        ds->FieldByName("Obs")->SetValue(f->Value());
    // The flag is turned round: Inactiv 0 gives Operat 1, and Inactiv 1 gives 0.
    ds->FieldByName("Operat")->SetAsInteger(1 - int(reteta::Cod(Proiect, "Inactiv")));
    ds->FieldByName("Tip")->SetAsInteger(2);
    if (TField *f = Proiect->FindField("Cant"))
        ds->FieldByName("Cant")->SetValue(f->Value());
    ds->FieldByName("Pret")->SetAsFloat(GetPretRef(obiect));
    ds->Post();
    if (!chkPreluare->Checked())
        ArataPanouri();
}

void TFrmListArtComp::ArataPanouri()
{
    if (CerePanouri)
    {
        CerePanouri(ds.get());
        return;
    }
    const auto info = [this](TRichEdit *Lista) { GetInfoStocArticol(Lista); };
    // Two panels follow each other on the current row, first the quantity, then the price. A value
    // is posted only when the panel returns 1 and left the table in edit or insert; posting while
    // browsing has nothing to save.
    for (const auto &[camp, titlu] : {std::pair{"Cant", "Cantitate"}, std::pair{"Pret", "Pret ref."}})
        if (TQlvDataPanelFrm::Execute(this, DSProdComp, camp, titlu, info, -1, -1, Name(), nullptr, false, false, true,
                                      titlu, nullptr, true) == 1 &&
            ds->State() != dsBrowse)
            ds->Post();
}

void TFrmListArtComp::GetInfoStocArticol(TRichEdit *Lista)
{
    if (!Lista || !ds->Active() || ds->IsEmpty())
        return;
    const TCursor vechi = Screen ? Screen->Cursor() : crDefault;
    if (Screen)
        Screen->SetCursor(crHourGlass);
    // The destructor puts the old cursor back on every way out, including an exception from one of
    // the price or stock queries below.
    struct TRevino
    {
        TCursor c;
        ~TRevino()
        {
            if (Screen)
                Screen->SetCursor(c);
        }
    } revino{vechi};
    const int64_t obiect = reteta::Cod(ds.get(), "CodObiect");
    Lista->Clear();
    Lista->Paragraph()->SetTabCount(1);
    Lista->Paragraph()->SetTab(0, 100);
    const TColor maro = RGB(128, 0, 0), bleumarin = RGB(0, 0, 128);
    ScrieLinieColorata(Lista, {{"Stoc :", maro},
                               {" \t" + FormatFloat("#,##0.####", GetStocArticolExt(obiect, -1)) + " " +
                                    ds->FieldByName("Den_um")->AsString(),
                                bleumarin}});
    ScrieLinieColorata(Lista, {{"Ultima achizitie : ", maro},
                               {"\tPret : " + FormatFloat("#,##0.####", GetLastPretAchiz(obiect, 0)) + " lei",
                                bleumarin}});
}

// Looks up the reference price for the current working month. The result is 0 when the globals are
// not set, when the article has no record for that month or when the price is null, so 0 can also
// mean "unknown".
double TFrmListArtComp::GetPretRef(int64_t CodObiect)
{
    if (!KConst || !g_AnLuna)
        return 0;
    const TAnLuna l = g_AnLuna->Lucru();
    if (!KConst->SetRecordNartObj1(CodObiect, l.An, l.Luna))
        return 0;
    TField *f = KConst->GetNArtObj1()->FindField("PretReferinta");
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

String TFrmListArtComp::GetDenObiect(int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(_Connection);
    q.SetSQLText("SELECT Denumire FROM <OWNER>.NARTOBJ WHERE CodObiect = " + IntToStr(Cod));
    q.Open();
    return q.Eof() ? String("???") : q.Fields(0)->AsString();
}

// "All articles" and a hand-made choice exclude each other: ticking empties the table and disables
// the grid with its buttons. Unticking opens the search at once, because ValidareDate refuses an
// empty table when the box is off.
void TFrmListArtComp::chkToateArtChange()
{
    const bool toate = chkToateArt->Checked();
    if (toate)
        while (!ds->IsEmpty())
        {
            ds->First();
            ds->Delete();
        }
    grdArt->SetEnabled(!toate);
    bAddReteta->SetEnabled(!toate);
    bDel->SetEnabled(!toate);
    if (!toate)
        bAddRetetaClick();
}

void TFrmListArtComp::chkStocChange()
{
    if (chkStoc->Checked())
    {
        PFiltreGestStoc->SetVisible(true);
        chkGestStoc->SetVisible(true);
        SetClientHeight(PFiltreGestStoc->Top() + PFiltreGestStoc->Height() + 30);
    }
    else
    {
        PFiltreGestStoc->SetVisible(false);
        // The box is hidden before it is unticked: chkGestStocChange opens the store chooser only
        // for a visible box, so the untick cannot bring it up.
        chkGestStoc->SetVisible(false);
        chkGestStoc->SetChecked(false);
        SetClientHeight(btOk->Top() + btOk->Height() + 20);
    }
    PanelSetEnabled(PFiltreGestStoc, !chkGestStoc->Checked());
}

// Unticking means particular stores are wanted, so the chooser opens by itself if none is chosen
// yet. It stays closed while the form or the box is not visible, and when the Mesaj hook takes
// over the messages.
void TFrmListArtComp::chkGestStocChange()
{
    PanelSetEnabled(PFiltreGestStoc, !chkGestStoc->Checked());
    if (!chkGestStoc->Checked() && chkGestStoc->Visible() && objGestStoc->Gol() && Visible() && !Mesaj)
        bAddGestStoc->Click();
}

bool TFrmListArtComp::ValidareDate()
{
    if (!chkToateArt->Checked() && ds->IsEmpty())
    {
        Eroare("Selectati cel putin un produs in grila !!!");
        return false;
    }
    if (_ID == 148 && chkStoc->Checked() && !chkGestStoc->Checked() && objGestStoc->Gol())
    {
        Eroare("Selecteaza o gestiune de stoc !");
        return false;
    }
    return true;
}

// Only OK is validated; cancelling always skips the checks. A refused OK must also reset
// ModalResult, otherwise the modal loop would still see mrOk.
bool TFrmListArtComp::CloseQuery()
{
    if (ModalResult() == mrOk && !ValidareDate())
    {
        SetModalResult(mrNone);
        return false;
    }
    return TQlvDBEditForm::CloseQuery();
}

// The choice reaches the database only here, after CloseQuery has accepted the OK; cancelling
// writes nothing.
void TFrmListArtComp::DoClose(TCloseAction &Action)
{
    if (ModalResult() == mrOk)
        Scrie();
    TQlvDBEditForm::DoClose(Action);
}

// Passes the rows to the database under the user's id. Both tables are cleared of that user's
// earlier rows even if only one kind was chosen now, so an old choice of the other kind does not
// stay behind.
void TFrmListArtComp::getObiecte()
{
    const String user = IntToStr(_Connection->VS.g_UserID);
    _Connection->ExecuteDirect("DELETE FROM TMP_PRODCOMP_MAN WHERE USERID = " + user);
    for (ds->First(); !ds->Eof(); ds->Next())
        if (reteta::Cod(ds.get(), "Tip") == 1)
        {
            // For user 4, recipe 15 of article 70 with quantity 12.5 and price 3 gives VALUES (15,
            // 70, 12.5, 3, 4).
            _Connection->ExecuteDirect(
                "INSERT INTO TMP_PRODCOMP_MAN (CodProdComp, CodObiect, Cant, Pret, UserID) VALUES (" +
                IntToStr(reteta::Cod(ds.get(), "CodProdComp")) + ", " + IntToStr(reteta::Cod(ds.get(), "CodObiect")) +
                ", " + Numar(ds->FieldByName("Cant")->AsFloat()) + ", " + Numar(ds->FieldByName("Pret")->AsFloat()) +
                ", " + user + ")");
            _Connection->ExecuteDirect("COMMIT");
        }
    _Connection->ExecuteDirect("DELETE FROM TMP_PROIECTNOD_MAN WHERE USERID = " + user);
    for (ds->First(); !ds->Eof(); ds->Next())
        if (reteta::Cod(ds.get(), "Tip") == 2)
        {
            _Connection->ExecuteDirect(
                "INSERT INTO TMP_PROIECTNOD_MAN(CodProiect, CodObiect, Cant, necesar, UserID) VALUES (" +
                IntToStr(reteta::Cod(ds.get(), "CodProdComp")) + ", " + IntToStr(reteta::Cod(ds.get(), "CodObiect")) +
                ", " + Numar(ds->FieldByName("Cant")->AsFloat()) + ", " + Numar(ds->FieldByName("Pret")->AsFloat()) +
                ", " + user + ")");
            _Connection->ExecuteDirect("COMMIT");
        }
}

// Hands the whole choice to the list: rows first, then the stores, then the parameters of its
// package procedure. With "all articles" ticked the row tables are left untouched and the
// procedure gets 1 as its first value.
void TFrmListArtComp::Scrie()
{
    const int toate = Bifa(chkToateArt);
    if (!toate)
        getObiecte();
    if ((_ID == 148 || _ID == 351) && chkStoc->Checked())
    {
        CleanTemp(_Connection, true, false);
        // Store codes are written only when particular stores count; otherwise the gest parameter
        // below tells the procedure that the store does not matter.
        if (!chkGestStoc->Checked())
            objGestStoc->ReadCodMaster(_Connection, "CODGESTSTOC");
    }
    TQlvDBStoredProc p(nullptr);
    p.SetSqlConnection(_Connection);
    std::vector<int> valori;
    // The product makes gest 1 only when both boxes are ticked; without the stock it is 0,
    // whatever chkGestStoc holds.
    const int stoc = Bifa(chkStoc), gest = Bifa(chkStoc) * Bifa(chkGestStoc);
    switch (_ID)
    {
    case -1:
        p.SetProcName("PKG_PRODCOMP.SETPARAMS");
        valori = {toate};
        break;
    case 148:
        p.SetProcName("PKG_LIST_BASE_CONSUM_PROD.SETALLPARAMS");
        // With chosen articles, price from stock, recipes, stock from any store, no PMP and
        // inactive ones included, the values are 0, 0, 0, 1, 1, 0, 1.
        valori = {toate, rgSursa->ItemIndex(), rgTip->ItemIndex(), stoc, gest, Bifa(chkPMP), Bifa(chkInactive)};
        break;
    case 268:
        p.SetProcName("PKG_LIST_BASE_MANPROD.SETALLPARAMS");
        valori = {toate, rgTip->ItemIndex()};
        break;
    case 281:
        p.SetProcName("PKG_LIST_BASE_TEHPROD.SETALLPARAMS");
        valori = {toate, rgTip->ItemIndex()};
        break;
    default:
        p.SetProcName("PKG_LIST_BASE_CONSUM_PROD.SETALLPARAMS");
        valori = {toate, rgSursa->ItemIndex(), rgTip->ItemIndex(), stoc, gest, Bifa(chkPMP)};
        break;
    }
    // Values are matched to parameters by position only, so the order in each case above has to
    // follow that of its procedure.
    for (size_t i = 0; i < valori.size(); ++i)
        p.Params()[int(i)].SetAsFloat(valori[i]);
    p.ExecProc();
    // The hook replaces only the handing over of the call to the list's variables; the procedure
    // has already been executed.
    if (InregistreazaApel)
        InregistreazaApel(&p);
    else
        SetVariabileLista(&p, JOBS_Subunitatea, aCodJob1);
    // The interval starts and ends in the same working month, so it covers one month.
    if (_ID > 0 && _ID != 148 && _ID != 268 && _ID != 281 && chkPMP->Checked() && g_AnLuna)
    {
        const TAnLuna l = g_AnLuna->Lucru();
        MakePMPInterval(_Connection, l.An, l.Luna, l.An, l.Luna);
    }
}

// Returns true when the list may go on. Outside the desktop application, or when the parameters
// come from saved job fields or a temporary deposit, no window is shown.
bool SelectieArticoleCompuse(TQlvLista *Lista)
{
    if (!Quelvar_DeskTopApp)
        return true;
    TFrmListArtComp f(nullptr);
    f._Connection = Lista->Conn();
    // Both must be set before ShowModal, since DoShow picks the layout by _ID and CheieStare uses
    // the two for the saved states.
    f._ID = int32_t(Lista->FID);
    f._VER = int32_t(Lista->FVer);
    f._InvisibleMode = Lista->FInvisibleMode;
    // The form is still shown, fully transparent, because the automatic OK is posted from Activate
    // and needs a live button.
    if (f._InvisibleMode)
    {
        f.SetAlphaBlend(true);
        f.SetAlphaBlendValue(0);
    }
    if (Lista->FromSaveJobsFields || Lista->TemporarDepozitatBrut)
        return true;
    // An invisible run goes on whatever the modal result; otherwise anything but OK stops the
    // list.
    return f.ShowModal() == mrOk || f._InvisibleMode;
}
