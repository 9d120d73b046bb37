// The article and object chooser's picks and its server lookups.
#include "tools/SelectArtObj.h"

#include "framework/grids/QlvTreeView.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClaseArtFrm.h"
#include "production/FrmGenObiecte.h"
#include "retail/weighing/CantarDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/grids/QlvDBGrids.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"

#include <algorithm>
#include <cmath>

namespace
{
// Lets the user pick an article and its object from the shared lists of ArticoleDB and keeps the
// choice in the chooser's fields. The constructor hooks handlers into those lists and the
// destructor takes them out; Execute sets the module's filters and opens the class list, the class
// tree or the article list. In the joined view one row gives both article and object, while in the
// normal view an article with attributes opens a second list for the object. The Choose methods
// fill the fields and then call the owner's callback. The price and stock panel is built apart,
// reading the values first and writing the coloured text afterwards.
String Str(TDataSet *d, const String &name)
{
    TField *f = d->FindField(name);
    return f ? f->AsString() : String();
}

// A missing column and a null both read as 0, so callers that must tell them apart ask FindField
// themselves.
int64_t Int(TDataSet *d, const String &name)
{
    TField *f = d->FindField(name);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

void Avertizare(const String &msg)
{
    MultiLangMsgDlg(msg, "", mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// Tells the server package which article is meant. ChooseArt calls it before reopening the object
// list.
void SetCodArt(int64_t CodArticol)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_SELECTARTICOLE.SETCODART");
    sp.Params()[0].SetAsLargeInt(CodArticol);
    sp.ExecProc();
}
} // namespace

// Decides whether a block code applies to a document kind: code 3 blocks kind 20 but not kind 12,
// and code 4 blocks everything except kind 50. Codes outside 1 to 4 block nothing.
bool ObiectBlocatPeTipDoc(int32_t Blocat, int32_t TipDoc)
{
    switch (Blocat)
    {
    case 1:
        return true;
    case 2:
        return TipDoc >= 1 && TipDoc <= 10;
    case 3:
        return TipDoc >= 19 && TipDoc <= 27;
    case 4:
        return TipDoc != 50;
    default:
        return false;
    }
}

String SQL_UMAmbTipDoc_Oracle(int64_t CodObiect, int32_t TipDoc)
{
    // One bit stands for each document kind: kind 3 gives 8. The clamp keeps the shift within a
    // positive 64-bit number, so a kind of 70 would be asked as bit 62; GetUMAmbTipDoc turns such
    // kinds away beforehand.
    const String mask = IntToStr(int64_t(1) << std::clamp(TipDoc, 0, 62));
    return "SELECT UMSEC FROM NARTAMB WHERE CODOBIECT = " + IntToStr(CodObiect) + " AND " +
           SQL_BITAND("IMPLICITTIPDOC", mask) + " = " + mask;
}

int64_t GetUMAmbTipDoc(int64_t CodObiect, int32_t TipDoc)
{
    if (TipDoc < 0 || TipDoc > 62)
        return 0; // no such bit: no document type set holds it
    const int64_t mask = int64_t(1) << TipDoc;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    if (Quelvar_POSTGRES)
    {
        // On PostgreSQL the object's rows are read and the bit is tested here instead of in the
        // SQL. Without an ORDER BY, the first matching row the server returns wins.
        q.SetSQLText("SELECT UMSEC, IMPLICITTIPDOC  FROM NARTAMB WHERE CODOBIECT = " + IntToStr(CodObiect));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
        {
            // A set of 10 holds bits 1 and 3: for kind 3 the mask is 8 and 10 & 8 = 8 matches, for
            // kind 2 the mask is 4 and 10 & 4 = 0 does not.
            const int64_t set = int64_t(std::trunc(q.Fields(1)->AsFloat()));
            if ((set & mask) == mask)
                return q.Fields(0)->AsLargeInt();
        }
        return 0;
    }
    q.SetSQLText(SQL_UMAmbTipDoc_Oracle(CodObiect, TipDoc));
    q.Open();
    // 0 means that no unit is the default for this kind; ChooseObjArt then keeps the row's own
    // unit.
    return q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt();
}

namespace
{
// A missing constant reads as 0, so the comparisons with 1 or 2 below fall to their default.
int64_t Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

// Gives null without props, without a search window, or when the window does not implement the
// interface, so callers test the result.
IQlvDBSearchForm *Fereastra(TQlvDBDataViewProps *p)
{
    return p ? dynamic_cast<IQlvDBSearchForm *>(p->SearchForm()) : nullptr;
}

// Closing and opening runs the query again with the current filters. The row position is lost, so
// callers that need it locate their record afterwards.
void Redeschide(TDataSet *d)
{
    if (!d)
        return;
    d->Close();
    d->Open();
}

// Moves the cursor to the code when it is found. A missing or closed dataset, or one without the
// column, gives false, so callers need no checks of their own.
bool Gaseste(TDataSet *d, const String &camp, int64_t cod)
{
    return d && d->Active() && d->FindField(camp) && d->Locate(camp, Variant(static_cast<long long>(cod)));
}

// Shows a list's search window with its caption, positioned on a code.
void Arata(TQlvDBDataViewProps *p, QChar Key, TComponent *Control, const String &Caption, int64_t Cod)
{
    if (!p)
        return;
    // The caption is kept in the list's Info rather than in the window, so it is set again before
    // each showing.
    if (p->Info())
        p->Info()->SetCaption(Caption);
    p->ShowSearch(Key, Control, -1, int(Cod), -1);
}
} // namespace

// FSelf is a shared cell holding this chooser's address. Handlers placed on the shared lists copy
// the cell and test it, because they can outlive the chooser; the destructor sets it to null.
TSelectArtObj::TSelectArtObj(TArtViewTip TipView)
    : LinkPrefix(";"), FSelf(std::make_shared<TSelectArtObj *>(this)), FTipView(TipView)
{
    Alias_DenObiect = "DenObiect";
    // Paired with the ReleaseModule at the end of the destructor.
    TQlvDBModule::AllocModule(ArticoleDB, TArticoleDB::Make, Qlv32_MainSQLConnection);
    TArticoleDB *m = ArticoleDB;
    // The object lists' panel handlers; the lists created below take them over.
    auto leaga = [this, m](TQlvDBDataViewInfo *v, THandlere &vechi)
    {
        v->UseDate = true;
        vechi.Info = v;
        vechi.OnInfo = v->OnInfo;
        vechi.OnObj = v->OnObj;
        vechi.AfterRecordAdded = v->AfterRecordAdded;
        // These handlers capture the module and not the chooser, so they do not depend on the
        // chooser's lifetime.
        v->OnInfo = [m](TDataSet *d, TComponent *t, TDateTime r, bool a, bool b, bool c, bool e, int g, int k)
        { m->ShowStocInfo(d, t, r, a, b, c, e, g, k); };
        v->BeforeShowInfo = [m](TObject *s) { m->BeforeShowInfo(s); };
        v->OnShowPretIntrare = [m](TDataSet *d) { m->ShowPretIntrare(d); };
        v->OnShowInfoPromise = [m](TDataSet *d, TDateTime r, bool a) { m->ShowInfoPromise(d, r, a); };
        v->OnShowInfoNesosite = [m](TDataSet *d, TDateTime r, bool a) { m->ShowInfoNesosite(d, r, a); };
        v->UseObj = true;
        v->OnObj = [self = FSelf](TDataSet *d)
        {
            if (*self)
                (*self)->CombineAttr(d);
        };
    };
    leaga(m->ViewMicNartObj, FOldViewMicNartObj);
    leaga(m->ViewMic_Obj_Art, FOldViewMic_Obj_Art);
    m->ViewMic_Obj_Art->UseEkiv = true;
    m->ViewMic_Obj_Art->OnEkiv = [m](TDataSet *d) { m->ShowEkiv(d); };

    TQlvDBDataViewInfo *art = nullptr;
    if (FTipView == tavJoined)
    {
        art = m->ViewMic_Obj_Art;
        FViewArt = art->GetView(501);
        FArtProps = GetDataViewProps(FViewArt);
        // Captures this directly: the handler hangs on the chooser's own view, which the
        // destructor deletes.
        FArtProps->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ChooseObjArt(d, ok); };
        art->AfterRecordAdded = [self = FSelf](TObject *s)
        {
            if (*self)
                (*self)->ViewObjAfterRecordAdded(s);
        };
        // From here on the name of a chosen row is read from DenLaPart instead of DenObiect;
        // ChooseObjArt uses the alias.
        if (Constanta("DenLaClient_F") == 1)
            Alias_DenObiect = "DenLaPart";
    }
    else
    {
        // The normal view needs two lists: the articles, and the objects of the article chosen in
        // the first.
        art = m->ViewMicNart;
        FViewArt = art->GetView(501);
        FArtProps = GetDataViewProps(FViewArt);
        FArtProps->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ChooseArt(d, ok); };
        FViewObj = m->ViewMicNartObj->GetView(501);
        FObjProps = GetDataViewProps(FViewObj);
        FObjProps->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ChooseObj(d, ok); };
        FObjProps->BeforeShowSearch = [this](TObject *s, TDataSet *d) { ViewObjBeforeShowSearch(s, d); };
    }
    FArtProps->OnCustomizeSearchGridProps = [this](TComponent *g, TDataSet *d) { SetObjArtGridAtributes(g, d); };
    FArtProps->BeforeShowSearch = [this](TObject *s, TDataSet *d) { ViewArtBeforeShowSearch(s, d); };
    art->AfterFilterApplied = [self = FSelf](TDataSet *d)
    {
        if (*self)
            (*self)->ViewArtAfterFilterApplied(d);
    };
    FEditMode = art->EditMode();
    // the article lists edit through the article card
    art->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmArticol(o); });
    if (FTipView != tavJoined)
        m->ViewMicNartObj->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmArticol(o); });
    // With the constant at 2 a flat class list replaces the tree. FViewClase may later point to a
    // list given by the owner, so FViewClaseModul remembers the one created here, which the
    // destructor must delete.
    if (Constanta("ClasePeView") == 2)
    {
        TQlvDBModule::AllocModule(ClaseArtDB, TClaseArtDB::Make, Qlv32_MainSQLConnection);
        ClaseArtDB->ViewMicClase->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmClaseArt(o); });
        FViewClase = FViewClaseModul = ClaseArtDB->ViewMicClase->GetView(0);
    }
    // These functions are defaults held in members; the code that uses them first tests that they
    // are not empty.
    GenObiecte = [](int64_t CodArticol) { return GenereazaObiect(CodArticol); };
    // The :: is needed to reach the global function, since the plain name would find the member of
    // the same name.
    EsteObiectGeneric = [](int64_t CodObiect) { return ::EsteObiectGeneric(CodObiect); };
    ClasaObiectValidPeLocatie = [](int64_t CodLocatie, int64_t CodClasa, int64_t CodObiect)
    { return Clasa_Obiect_Valid_Pe_Locatie(CodLocatie, CodClasa, CodObiect); };
    EsteUMCantaribila = [](int64_t CodUM)
    {
        double coef = 0;
        return ::EsteUMCantaribila(CodUM, coef);
    };
    SetSeparator(" ");
}

TObiectGenerat TSelectArtObj::GenereazaObiect(int64_t CodArticol)
{
    TObiectGenerat r;
    TFrmGenObiecte f(nullptr);
    f.InitForShow(0, CodArticol);
    // Cancelling, selecting nothing or an index beyond the generated objects returns a result with
    // Confirmat not set, which CombineAttr takes as no new filter.
    if (f.ShowModal() != mrOk || f.LObiecte->ItemIndex() < 0 || f.LObiecte->ItemIndex() >= int(f.Obiecte.size()))
        return r;
    r.Confirmat = true;
    r.CodObiect = f.Obiecte[size_t(f.LObiecte->ItemIndex())];
    r.DenArticol = f.DenArticol;
    return r;
}

TSelectArtObj::~TSelectArtObj()
{
    // Handlers of the shared lists that outlive this chooser (choosers freed out of order) do nothing.
    *FSelf = nullptr;
    if (FViewClaseModul)
    {
        // Clears the second pointer to the same list before the delete, so that it does not
        // dangle. A list given by the owner is left alone.
        if (FViewClase == FViewClaseModul)
            FViewClase = nullptr;
        delete FViewClaseModul;
        FViewClaseModul = nullptr;
        TQlvDBModule::ReleaseModule(ClaseArtDB);
    }
    // The tree's handler captures this, so it is detached before the tree is destroyed.
    if (FTreeView)
        FTreeView->SetOnChoose(nullptr);
    FTreeView.reset();
    TArticoleDB *m = ArticoleDB;
    if (m)
    {
        TQlvDBDataViewInfo *art = FTipView == tavJoined ? m->ViewMic_Obj_Art : m->ViewMicNart;
        art->AfterFilterApplied = nullptr;
    }
    // Iterates over references, so that setting v to null changes the members themselves. Each
    // delete has its own try: an exception must not leave the destructor, nor stop the second view
    // from being freed.
    for (TDataSet *&v : {std::ref(FViewArt), std::ref(FViewObj)})
    {
        try
        {
            delete v;
        }
        catch (...)
        {
            qlvdata::TraceIgnoredError("~TSelectArtObj");
        }
        v = nullptr;
    }
    FArtProps = FObjProps = nullptr;
    if (!m)
        return;
    // These filters live in the shared module and would otherwise still narrow the lists for the
    // next user of it.
    m->DoarFacturabile = false;
    m->DoarObiecteCuStoc = false;
    // The handlers the lists had before this chooser.
    for (THandlere *h : {&FOldViewMicNartObj, &FOldViewMic_Obj_Art})
        if (h->Info)
        {
            // Must come before the module is released, because Info points into its lists.
            h->Info->OnInfo = h->OnInfo;
            h->Info->OnObj = h->OnObj;
            h->Info->AfterRecordAdded = h->AfterRecordAdded;
        }
    TQlvDBModule::ReleaseModule(ArticoleDB);
}

// The owner's ClaseDedicate decides alone when it is not empty: with {5, 7}, class 6 is refused
// whatever the session list says. Otherwise the session's dedicated classes decide, and when that
// list is missing, closed or empty each class is allowed.
bool TSelectArtObj::ClasaPermisa(int64_t Clasa) const
{
    if (!ClaseDedicate.empty())
        return std::find(ClaseDedicate.begin(), ClaseDedicate.end(), Clasa) != ClaseDedicate.end();
    TKConst *k = NVLKConst(nullptr);
    TDataSet *t = k ? k->ClaseADedicate.get() : nullptr;
    if (!t || !t->Active() || t->IsEmpty())
        return true;
    return t->Locate("CodClaseA", Variant(static_cast<long long>(Clasa)));
}

void TSelectArtObj::ShowArtSearch()
{
    Arata(FArtProps, FKey, FControl, FArtProps && FArtProps->Info() ? FArtProps->Info()->Caption() : String(), -1);
}

// Shows either the classes or the articles. With FiltruClase it returns once the class window has
// been shown, and ChooseClasa goes on to open the articles. ReadOnly must be set before the call,
// as it is read here to empty the list's edit mode.
void TSelectArtObj::Execute(QChar Key, TControl *Control, bool FiltruClase, bool Multiselect, TDataSetNotify OnSelect)
{
    FControl = Control;
    FKey = Key;
    FMultiSelect = Multiselect;
    FOnSelection = std::move(OnSelect);
    TArticoleDB *m = ArticoleDB;
    if (ReadOnly && FArtProps)
        FArtProps->SetEditMode({});
    if (FArtProps && FArtProps->Info())
        FArtProps->Info()->UseSelectAll = Multiselect;
    if (FiltruClase)
    {
        // A class list ("ClasePeView" 2, or one the owner gave), else the tree.
        if (FViewClase)
        {
            // The class list's handler is attached at first use, which also covers a list the
            // owner supplied after construction.
            if (FViewClase && !FClaseProps && (FClaseProps = GetDataViewProps(FViewClase)))
                FClaseProps->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ChooseClasa(d, ok); };
            if (FClaseProps)
                Arata(FClaseProps, FKey, FControl, "Selecteaza clasa articol", FCurrentClasa);
        }
        else
            TreeView()->ShowSearch(FControl, FCurrentClasa);
        return;
    }
    // Removes the class filter that an earlier ChooseClasa left in the module.
    m->Clasa = 0;
    if (FArtProps && FArtProps->Info())
        FArtProps->Info()->SetCaption("Selecteaza articolul");
    m->CodPart = CodPart;
    // With a partner given, its class is looked up and takes the place of the owner's ClasaPart.
    m->ClasaPart = CodPart != 0 ? GetValInt(CodPart, "CODPART", "CODCLASA", "NPART") : ClasaPart;
    m->DataReferinta = DataReferinta;
    inSelectArt = true;
    // Clears the partner from the shared module when the search returns, also after an exception,
    // so that later queries do not work for the wrong partner.
    struct Dupa
    {
        TSelectArtObj *s;
        TArticoleDB *m;
        ~Dupa()
        {
            s->inSelectArt = false;
            m->CodPart = 0;
            m->ClasaPart = 0;
        }
    } dupa{this, m};
    ShowArtSearch();
}

void TSelectArtObj::CloseViewArt()
{
    if (FViewArt)
        FViewArt->Close();
}

void TSelectArtObj::SetEditMode(TQlvDBEditMode Value)
{
    FEditMode = Value;
    if (FArtProps)
        FArtProps->SetEditMode(Value);
}

void TSelectArtObj::SaveEditMode()
{
    if (FArtProps)
        FSaveEM = FArtProps->EditMode();
}

// Puts back what SaveEditMode stored, so that call must come first. FEditMode is not changed by
// either of them.
void TSelectArtObj::RestoreEditMode()
{
    if (FArtProps)
        FArtProps->SetEditMode(FSaveEM);
}

// Like the setters after it, keeps the value here and copies it to the shared module, so the
// filter is seen by whoever else uses the module's lists.
void TSelectArtObj::SetDoarFacturabile(bool Value)
{
    FDoarFacturabile = Value;
    if (ArticoleDB)
        ArticoleDB->DoarFacturabile = Value;
}

void TSelectArtObj::SetDoarObiecteCuStoc(bool Value)
{
    FDoarObiecteCuStoc = Value;
    if (ArticoleDB)
        ArticoleDB->DoarObiecteCuStoc = Value;
}

void TSelectArtObj::SetDoarCantaribile(bool Value)
{
    FDoarCantaribile = Value;
    if (ArticoleDB)
        ArticoleDB->DoarCantaribile = Value;
}

void TSelectArtObj::SetDoarProduseProprii(bool Value)
{
    FDoarProduseProprii = Value;
    if (ArticoleDB)
        ArticoleDB->DoarProduseProprii = Value;
}

void TSelectArtObj::SetDoarServiciiPostVanz(bool Value)
{
    FDoarServiciiPostVanz = Value;
    if (ArticoleDB)
        ArticoleDB->DoarServiciiPostVanz = Value;
}

void TSelectArtObj::SetDoarImbMF(bool Value)
{
    FDoarImbMF = Value;
    if (ArticoleDB)
        ArticoleDB->DoarImbMF = Value;
}

// Built at first use and then kept, so the name column and the class filter stay as they were at
// that moment.
TQlvTreeSForm *TSelectArtObj::TreeView()
{
    if (FTreeView)
        return FTreeView.get();
    FTreeView = std::make_unique<TQlvTreeSForm>(nullptr);
    TKConst *k = NVLKConst(nullptr);
    TDataSet *dedicate = k ? k->ClaseADedicate.get() : nullptr;
    // With dedicated classes the tree is limited to them plus code 0, which the filter lets
    // through in any case.
    const bool cuDedicate = dedicate && dedicate->Active() && !dedicate->IsEmpty();
    FTreeView->InitTree("Clase de articole", "NClaseA CL", "CODCLASEA", "CodParinte",
                        Constanta("AfiseazaSimbol") == 2 ? "SIMBOL" : "DEN_CLASEA", String(), String(),
                        cuDedicate ? " CODCLASEA = 0 OR EXISTS (SELECT CODCLASEA FROM TMP_CLASEADEDICATE T WHERE "
                                     "T.CODCLASEA = CL.CODCLASEA)"
                                   : String());
    FTreeView->SetOnChoose([this](QChar &, TDataSet *d, bool &ok) { ChooseClasa(d, ok); });
    return FTreeView.get();
}

// Serves both the tree and the class list, so both must have the class code in their first column.
void TSelectArtObj::ChooseClasa(TDataSet *DataSet, bool &Final)
{
    Final = !FMultiSelect;
    TArticoleDB *m = ArticoleDB;
    const int64_t clasa = DataSet->Fields(0)->AsLargeInt();
    FCurrentClasa = clasa;
    m->ClasaCurenta = clasa;
    // Set before the article list is reopened below, so that the query runs with the new class.
    m->Clasa = clasa;
    Redeschide(FViewArt);
    FViewArt->First();
    if (FCurrentArt != 0 && FArtProps)
        FArtProps->CreateSearch();
    // Takes the same column the tree shows, so the caption matches what the user clicked.
    const String simbol = Constanta("AfiseazaSimbol") == 2 ? Str(DataSet, "SIMBOL") : Str(DataSet, "DEN_CLASEA");
    const String caption = Format("Articole din clasa %s", {simbol});
    if (IQlvDBSearchForm *sf = Fereastra(FArtProps))
    {
        sf->SetCountText("Filtru " + IntToStr(int64_t(FViewArt->RecordCount())) + " linii");
        sf->ClearFilterCells(0);
    }
    Arata(FArtProps, FKey, FControl, caption, -1);
}

// Generates an object from the current row's article and leaves the cursor on it. The list is
// narrowed to the article's name only for a confirmed object that is new or differs from the row's
// own.
void TSelectArtObj::CombineAttr(TDataSet *DataSet)
{
    if (!DataSet || !GenObiecte)
        return;
    const TObiectGenerat g = GenObiecte(Int(DataSet, "CodArticol"));
    if (g.Confirmat && (g.ObiectNou || g.CodObiect != Int(DataSet, "CodObiect")))
    {
        const String descriere = "Denumire articol incepe cu " + g.DenArticol;
        if (FViewObj)
        {
            if (IQlvDBSearchForm *sf = Fereastra(FObjProps))
                sf->DoFiltru("", descriere, "");
        }
        else if (IQlvDBSearchForm *sf = Fereastra(FArtProps))
            sf->DoFiltru("DenObiect like '" + StringReplace(g.DenArticol, "'", "''", {rfReplaceAll}) + "%'", descriere,
                         "");
        Redeschide(DataSet);
    }
    // Reopening lost the position, so the generated object is looked up again.
    Gaseste(DataSet, "CODOBIECT", g.CodObiect);
}

void TSelectArtObj::ViewArtBeforeShowSearch(TObject *, TDataSet *DataSet)
{
    if (!DataSet)
        return;
    IQlvDBSearchForm *sf = Fereastra(FArtProps);
    if (FTipView == tavNormal)
    {
        // When the current article is not among the listed rows, the list is filtered down to that
        // article and reopened. A current code of 0 or less means there is nothing to return to.
        if (FCurrentArt > 0 && !Gaseste(DataSet, "CodArticol", FCurrentArt) && sf)
        {
            sf->DoFiltru("CodArticol = " + IntToStr(FCurrentArt), "'Articol = " + FDenArticol, "");
            Redeschide(DataSet);
            sf->EnableButtons();
        }
        // Needed a second time, because reopening moved the cursor.
        Gaseste(DataSet, "CODArticol", FCurrentArt);
        return;
    }
    // The joined view does the same by object, as one article can appear on several rows.
    if (FCurrentObj > 0 && !Gaseste(DataSet, "CodObiect", FCurrentObj) && sf)
    {
        const String filtru = "CodObiect = " + IntToStr(FCurrentObj);
        sf->DoFiltru(filtru, "'Obiect =" + (DataSet->FindField("DENOBIECT") ? Str(DataSet, "DENOBIECT") : filtru), "");
        Redeschide(DataSet);
        sf->EnableButtons();
    }
}

void TSelectArtObj::ViewObjBeforeShowSearch(TObject *, TDataSet *DataSet)
{
    Gaseste(DataSet, "CodObiect", FCurrentObj);
}

// Filtering can move the cursor, so it is put back on the current object or article. If the filter
// hid that row, nothing is forced here.
void TSelectArtObj::ViewArtAfterFilterApplied(TDataSet *DataSet)
{
    if (FTipView == tavJoined)
        Gaseste(DataSet, "CodObiect", FCurrentObj);
    else
        Gaseste(DataSet, "CodArticol", FCurrentArt);
}

void TSelectArtObj::ViewObjAfterRecordAdded(TObject *)
{
    TArticoleDB *m = ArticoleDB;
    // The module raises this flag for an article added with attributes. It is lowered at the end,
    // so the list is reopened once for each such addition.
    if (!m || !FViewArt || !FViewArt->Active() || !m->AdaugareArtCuAtribute)
        return;
    // Read before reopening, which loses the position.
    const int64_t art = Int(FViewArt, "CodArticol");
    Redeschide(FViewArt);
    Gaseste(FViewArt, "CodArticol", art);
    m->AdaugareArtCuAtribute = false;
}

void TSelectArtObj::SetObjArtGridAtributes(TComponent *Grid, TDataSet *)
{
    if (auto *g = dynamic_cast<TQlvDBCustomGrid *>(Grid))
        g->SetMultiSelectField(1);
}

// Asks the server for the default object of FCodArticol, which must be set beforehand. The outputs
// are zeroed first, so a null from the server leaves 0 or an empty text and not a value from the
// previous article. Returns -1 when there is no default object.
int64_t TSelectArtObj::GetObiectImplicit(int64_t &aUMAmbalare, int32_t &aZilePlata, int32_t &aTipPretMax,
                                         double &aPretMax, double &aProcAdaosNir, String &aCodExtern,
                                         String &aCodIntern, int32_t &aBlocat, int32_t &aRotunjire)
{
    aUMAmbalare = 0;
    aZilePlata = aTipPretMax = aBlocat = aRotunjire = 0;
    aPretMax = aProcAdaosNir = 0;
    aCodExtern.clear();
    aCodIntern.clear();
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_SELECTARTICOLE.GETOBIECTIMPLICIT");
    sp.Params()[1].SetAsLargeInt(FCodArticol);
    sp.ExecProc();
    const TParams &p = sp.Params();
    const int64_t cod = p[0].IsNull() ? -1 : p[0].AsLargeInt();
    if (!p[2].IsNull())
        aUMAmbalare = p[2].AsLargeInt();
    if (!p[3].IsNull())
        aZilePlata = p[3].AsInteger();
    if (!p[4].IsNull())
        aTipPretMax = p[4].AsInteger();
    if (!p[5].IsNull())
        aPretMax = p[5].AsFloat();
    if (!p[6].IsNull())
        aProcAdaosNir = p[6].AsFloat();
    if (!p[7].IsNull())
        aCodExtern = p[7].AsString();
    if (!p[8].IsNull())
        aCodIntern = p[8].AsString();
    // The last two outputs are read only when the procedure has them, so a shorter parameter list
    // also works.
    if (p.Count() > 9 && !p[9].IsNull())
        aBlocat = p[9].AsInteger();
    if (p.Count() > 10 && !p[10].IsNull())
        aRotunjire = p[10].AsInteger();
    return cod;
}

// Handles a pick in the normal view. An article without attributes is completed here with its
// default object; one with attributes opens the object list, and ChooseObj finishes the choice.
void TSelectArtObj::ChooseArt(TDataSet *DataSet, bool &Final)
{
    Final = !FMultiSelect;
    ObiectBlocat = false;
    FCodArticol = Int(DataSet, "CodArticol");
    FUMPrincipala = Int(DataSet, "UM");
    // Cleared so that values of the previous article do not survive when the object is chosen in
    // the second list.
    FUMAmbalare = 0;
    FPretMax = 0;
    FProcAdaosNir = 0;
    FCantaribil = 0;
    CodExternArt.clear();
    if (Int(DataSet, "Atribute") != 0)
    {
        // The order matters: the server must know the article before the object list runs its
        // query.
        SetCodArt(FCodArticol);
        Redeschide(FViewObj);
        const String den = DataSet->FieldCount() > 1 ? DataSet->Fields(1)->AsString() : String();
        // The object window is anchored to the article window's BClose button when there is one,
        // otherwise to the control that started the search.
        TComponent *ancora =
            FArtProps && FArtProps->SearchForm() ? FArtProps->SearchForm()->FindComponent("BClose") : nullptr;
        Arata(FObjProps, FKey, ancora ? ancora : FControl, "Atribute " + den, -1);
        // Returns without calling FOnSelection, since no object has been chosen yet.
        return;
    }
    int32_t blocat = 0;
    FCodObiect = GetObiectImplicit(FUMAmbalare, FZilePlata, FTipPretMax, FPretMax, FProcAdaosNir, CodExtern, CodIntern,
                                   blocat, FRotunjire);
    // Code 1 blocks by itself. The other codes count only when TipPrefixDenObiect is 4: then code
    // 2 with document kind 5 is blocked, while without that setting the same article passes.
    ObiectBlocat = blocat == 1;
    if (TipPrefixDenObiect == 4 && blocat > 1)
    {
        if (blocat == 2 || blocat == 3)
            ObiectBlocat = ObiectBlocatPeTipDoc(blocat, TipDoc);
        else if (Int(DataSet, "Blocat") == 4)
            ObiectBlocat = TipDoc != 50;
    }
    FCantaribil = EsteUMCantaribila && EsteUMCantaribila(FUMPrincipala) ? 1 : 0;
    FDenArticol = DataSet->FieldCount() > 1 ? DataSet->Fields(1)->AsString() : String();
    if (FOnSelection)
        FOnSelection(DataSet);
}

bool TSelectArtObj::DinSelectAll() const
{
    return FArtProps && FArtProps->Info() && FArtProps->Info()->InSelectAll;
}

// Completes a choice begun in ChooseArt, which has already set the article code and the main unit.
void TSelectArtObj::ChooseObj(TDataSet *DataSet, bool &Final)
{
    FromSelectAll = DinSelectAll();
    Final = !FMultiSelect;
    FCodObiect = Int(DataSet, "CodObiect");
    CodExtern = Str(DataSet, "CodExtern");
    CodIntern = Str(DataSet, "CodIntern");
    CodExternArt = Str(DataSet, "CodExternArt");
    ObiectBlocat = DataSet->FindField("Blocat") && ObiectBlocatPeTipDoc(int32_t(Int(DataSet, "Blocat")), TipDoc);
    FUMAmbalare = Int(DataSet, "UMAmbalare");
    FZilePlata = int32_t(Int(DataSet, "TermenPlata"));
    FCurrentObj = FCodObiect;
    // The article list still stands on the chosen row, so its second column gives the article part
    // of the name.
    const String art =
        FViewArt && FViewArt->Active() && FViewArt->FieldCount() > 1 ? FViewArt->Fields(1)->AsString() : String();
    FDenArticol = art + " " + Str(DataSet, "DenObiect");
    if (FOnSelection)
        FOnSelection(DataSet);
}

// The checks come before the first field is written, so a refused row leaves the previous choice
// intact, with Final false and no callback.
bool TSelectArtObj::ChooseObjArt(TDataSet *DataSet, bool &Final)
{
    Final = false;
    const int64_t obiect = Int(DataSet, "CodObiect");
    if (ValidareBlocate && Int(DataSet, "Blocat") > 0 && ObiectBlocatPeTipDoc(int32_t(Int(DataSet, "Blocat")), TipDoc))
    {
        Avertizare("Articol blocat !");
        return false;
    }
    const int64_t clasa = Int(DataSet, "Clasa");
    // A row without a class, or a list without the column, is not checked.
    if (DataSet->FindField("Clasa") && clasa != 0 && !ClasaPermisa(clasa))
    {
        Avertizare("Nu ai acces la aceasta clasa de articole");
        return false;
    }
    if (ValidareObiectGeneric && EsteObiectGeneric && EsteObiectGeneric(obiect))
    {
        Avertizare("Nu poti selecta obiecte generice");
        return false;
    }
    // Asked only when a location is set; it decides by class and object together.
    if (CodLocatie > 0 && ClasaObiectValidPeLocatie && !ClasaObiectValidPeLocatie(CodLocatie, clasa, obiect))
    {
        Avertizare("Partenerul nu are dreptul sa cumpere acest articol !");
        return false;
    }
    FromSelectAll = DinSelectAll();
    Final = !FMultiSelect;
    FCodArticol = Int(DataSet, "CodArticol");
    FCodObiect = obiect;
    FDenArticol = Str(DataSet, Alias_DenObiect);
    CodExtern = Str(DataSet, "CodExtern");
    CodIntern = Str(DataSet, "CodIntern");
    CodExternArt = Str(DataSet, "CodExternArt");
    FCurrentArt = FCodArticol;
    FCurrentObj = FCodObiect;
    FUMPrincipala = Int(DataSet, "UM");
    FUMAmbalare = Int(DataSet, "UMAmbalare");
    // The default unit for this document kind, if there is one, takes precedence over the unit in
    // the row.
    if (const int64_t amb = GetUMAmbTipDoc(FCodObiect, TipDoc))
        FUMAmbalare = amb;
    FCantaribil = EsteUMCantaribila && EsteUMCantaribila(FUMPrincipala) ? 1 : 0;
    // Without the column the payment term keeps its earlier value instead of dropping to 0.
    if (DataSet->FindField("TermenPlata"))
        FZilePlata = int32_t(Int(DataSet, "TermenPlata"));
    if (FOnSelection)
        FOnSelection(DataSet);
    return true;
}

namespace
{
// Keeps the length of the text, so "12.50" becomes "*****".
String Asteriscuri(const String &s)
{
    return String(s.length(), QChar('*'));
}

} // namespace

// Adds the line in one piece and then colours its parts by selecting them one after another,
// because colour is applied to a selection.
void ScrieLinieColorata(TRichEdit *l, std::initializer_list<std::pair<String, TColor>> parts)
{
    String text;
    for (const auto &p : parts)
        text += p.first;
    l->Lines()->Add(text);
    // where the new line starts, each line break counting one position
    int at = 0;
    // Stops before the last line, which is the new one. With "ab" and "cde" above it, the line
    // starts at 3 + 4 = 7.
    for (int i = 0; i + 1 < l->Lines()->Count(); ++i)
        at += l->Lines()->Strings(i).length() + 1;
    for (const auto &p : parts)
    {
        l->SetSelStart(at);
        l->SetSelLength(p.first.length());
        l->SelAttributes()->SetColor(p.second);
        l->SelAttributes()->SetStyle({fsBold});
        at += p.first.length();
    }
    l->SetSelLength(0);
}

namespace
{
void Linie(TRichEdit *l, std::initializer_list<std::pair<String, TColor>> parts)
{
    ScrieLinieColorata(l, parts);
}
} // namespace

// Collects the figures for the panel without touching a control, so that reading is separate from
// the writing in ScrieInfoStocArticol.
TInfoPreturiObiect CitesteInfoPreturi(int64_t CodObiect)
{
    TInfoPreturiObiect p;
    p.Stoc = GetStocArticolExt(CodObiect, -1);
    p.PretAchiz = GetLastPretAchiz(CodObiect, 0);
    p.PretInreg = GetLastPretInreg(CodObiect, 0);
    p.PretMax = GetLastPretMaximal(CodObiect);
    // The price in foreign currency is read only when the constant asks for it; the panel leaves
    // it out when it is 0.
    if (Constanta("UltPretValuta") == 1)
    {
        p.PretAchizVal = GetLastPretAchizVal_Nirstoc(CodObiect);
        p.SimbolMoneda = GetDenumire(Constanta("MonedaSitV"), "CODMONEDA", "SIMBOL", "NMONEDE");
    }
    return p;
}

void ScrieInfoStocArticol(TDataSet *DataSet, TRichEdit *Lista, const TInfoPreturiObiect &p, bool CuStoc, bool Masca,
                          TStrings *CustomInfo)
{
    auto masked = [Masca](const String &s) { return Masca ? Asteriscuri(s) : s; };
    String adaos;
    // Both prices must be known: the purchase price is the divisor below, and a registration price
    // of 0 would show a false loss.
    if (p.PretAchiz != 0 && p.PretInreg != 0 && DataSet->FindField("ProcTVA"))
    {
        // a rate of -1 is an article without a VAT type this month
        const double tva = std::max(0.0, DataSet->FieldByName("ProcTVA")->AsFloat());
        // Takes the VAT out of the registration price: 119 at 19% gives 100. With a purchase price
        // of 80 the markup is 20 * 100 / 80 = 25.00%.
        const double net = QlvRound(p.PretInreg * 100 / (tva + 100), 2);
        adaos = masked(FormatFloat("0.00", QlvRound((net - p.PretAchiz) * 100 / p.PretAchiz, 2)));
    }
    Lista->Clear();
    Lista->Paragraph()->SetTabCount(1);
    Lista->Paragraph()->SetTab(0, 100);
    if (CuStoc)
    {
        // The stock is divided by this to show it in the row's unit: 24 with a parity of 12 shows
        // 2. A missing or zero parity becomes 1, which avoids a division by zero.
        const double paritate = DataSet->FindField("Paritate") && DataSet->FieldByName("Paritate")->AsFloat() != 0
                                    ? DataSet->FieldByName("Paritate")->AsFloat()
                                    : 1;
        // the object lookups name the unit DEN_UM
        const String um = DataSet->FindField("DenUM") ? Str(DataSet, "DenUM") : Str(DataSet, "DEN_UM");
        const String s = Format("Stoc : %s %s", {FormatFloat("#,##0.####", p.Stoc / paritate), um});
        // The first six characters are the label "Stoc :"; the space and the quantity after it
        // take the other colour.
        Linie(Lista, {{Copy(s, 1, 6), clMaroon}, {Copy(s, 7, 1), clNavy}, {Copy(s, 8, s.length()), clNavy}});
    }
    else
        Lista->Lines()->Add("");
    String rest = "\t" + masked(Format("Pret : %s lei", {FormatFloat("#,##0.####", p.PretAchiz)}));
    if (!adaos.isEmpty())
        rest += "\tAdaos : " + adaos + "%";
    if (p.PretAchizVal != 0)
        rest += " ( " + masked(FormatFloat("#,##0.####", p.PretAchizVal)) + " " + p.SimbolMoneda + ")";
    Linie(Lista, {{"Ultima achizitie :", clMaroon}, {rest, clNavy}});
    if (Int(DataSet, "TipPretMax") > 0)
        Linie(Lista, {{"\t" + masked(Format("Pret max: %s lei", {FormatFloat("#,##0.####", p.PretMax)})), clTeal}});
    if (CustomInfo)
        for (int i = 0; i < CustomInfo->Count(); ++i)
        {
            const String e = CustomInfo->Strings(i);
            // An entry has the form label|value: "Raft|A3" writes "Raft" in maroon and "A3" after
            // the tab in navy. Without a bar the whole text is the label.
            const int bar = Pos("|", e);
            Linie(Lista, {{bar ? Copy(e, 1, bar - 1) : e, clMaroon},
                          {"\t" + (bar ? Copy(e, bar + 1, e.length()) : String()), clNavy}});
        }
}

void TSelectArtObj::GetInfoStocArticol(TDataSet *DataSet, TRichEdit *Lista, bool Blind, TStrings *CustomInfo)
{
    if (!DataSet || !Lista || !DataSet->FindField("CodObiect"))
        return;
    const TCursor vechi = Screen ? Screen->Cursor() : crDefault;
    if (Screen)
        Screen->SetCursor(crHourGlass);
    // Puts the previous cursor back also when one of the price queries throws.
    struct Revino
    {
        TCursor c;
        ~Revino()
        {
            if (Screen)
                Screen->SetCursor(c);
        }
    } revino{vechi};
    const TInfoPreturiObiect p = CitesteInfoPreturi(Int(DataSet, "CodObiect"));
    // The stock line appears only if the article list has a search window. Prices are masked on
    // the caller's request or when the user lacks the ISTORICPRETURI right.
    ScrieInfoStocArticol(DataSet, Lista, p, FArtProps && FArtProps->SearchForm() != nullptr,
                         Blind || !AccesGranted("ISTORICPRETURI"), CustomInfo);
}

// A one-off search with its own chooser in the joined view. The outputs are reset first, so
// closing the window without a choice gives 0, an empty name and false.
bool AlegeObiectDinCautare(TControl *aControl, int64_t &CodObiect, String &DenObiect)
{
    CodObiect = 0;
    DenObiect = String();
    TSelectArtObj sel(tavJoined);
    // A negative code keeps ViewArtBeforeShowSearch from filtering the list down to a current
    // object.
    sel.FCurrentObj = -1;
    // The callback captures the outputs by reference, and the result is read as soon as Execute
    // returns, so the choice has to be made within that call.
    sel.Execute(QChar(13), aControl, false, false,
                [&](TDataSet *d)
                {
                    CodObiect = d->FieldByName("CodObiect")->AsLargeInt();
                    DenObiect = d->FieldByName("DenObiect")->AsString();
                });
    return CodObiect != 0;
}
